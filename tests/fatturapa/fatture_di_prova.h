/*
 * Builders shared by the invoice tests: fatturaDiProva makes a complete, valid invoice that each
 * case alters in one place, rettaConScorporo and fatturaTrimestrale turn subscription fees paid
 * VAT included into invoice lines, and campione, kCopieGuaste and copiaGuasta yield the official
 * samples and copies of one of them with a single fault. Everything is inline, so several test
 * files can include the header. Builders that change lines call ricalcola afterwards, since the
 * summaries and the payment amount are derived from the lines and go stale otherwise.
 */
#pragma once

#include "fatturapa/conti_fattura.h"
#include "fatturapa/documento_fattura.h"
#include "subscribers/abbonati.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// A garage invoicing an Italian company: the base the cases change one thing of.
inline fatturapa::Fattura fatturaDiProva() {
    using namespace fatturapa;
    Fattura f;
    f.trasmittente = {QStringLiteral("IT"), QStringLiteral("01234567890")};
    f.progressivoInvio = QStringLiteral("00042");
    f.codiceDestinatario = QStringLiteral("ABC1234");
    f.cedente.idIva = {QStringLiteral("IT"), QStringLiteral("01234567890")};
    f.cedente.denominazione = QStringLiteral("AUTORIMESSA CENTRALE SRL");
    f.cedente.regimeFiscale = QStringLiteral("RF01");
    f.cedente.sede = {QStringLiteral("VIA ROMA 1"), QStringLiteral("07100"), QStringLiteral("SASSARI"), QStringLiteral("SS"),
                      QStringLiteral("IT")};
    f.cessionario.idIva = {QStringLiteral("IT"), QStringLiteral("09876543210")};
    f.cessionario.denominazione = QStringLiteral("TRASPORTI BETA SPA");
    f.cessionario.sede = {QStringLiteral("VIA TORINO 38"), QStringLiteral("00145"), QStringLiteral("ROMA"),
                          QStringLiteral("RM"), QStringLiteral("IT")};
    Corpo c;
    c.data = QDate(2026, 3, 14);
    c.numero = QStringLiteral("7");
    c.causali = {QStringLiteral("CONTO VENDITA")};
    Linea l;
    l.descrizione = QStringLiteral("SOSTA AUTO");
    l.quantita = Importo::daEuro(2);
    // 2 x 12,50 = 25,00, so the line total agrees with quantity times price, as the checks
    // require.
    l.prezzoUnitario = Importo::daCentesimi(1250);
    l.prezzoTotale = Importo::daCentesimi(2500);
    l.aliquota = Importo::daEuro(22);
    c.linee = {l};
    c.pagamento = Pagamento{QStringLiteral("TP02"), QStringLiteral("MP01"), QDate(2026, 3, 14), {}, {}};
    f.corpi = {c};
    // Fills the body's VAT summaries and payment amount from the lines; here one summary of 25,00
    // taxable at 22 %.
    ricalcola(f.corpi[0]);
    return f;
}

// A fee paid VAT included, as the subscription payments hand it to an
// invoice with "Scorporo Iva".
inline fatturapa::Linea rettaConScorporo(Importo pagato) {
    abbonati::Pagamento p;
    p.importo = pagato;
    abbonati::Mezzo m;
    m.marca = QStringLiteral("FIAT");
    m.modello = QStringLiteral("PANDA");
    // rigaFattura gives the description, quantity, unit price, rate and VAT-included amount for
    // the payment and vehicle; its price is cut to the cent.
    const abbonati::RigaFattura r = abbonati::rigaFattura(p, m, true);
    fatturapa::Linea l;
    l.descrizione = r.descrizione;
    l.quantita = Importo::daEuro(r.quantita);
    l.prezzoUnitario = r.prezzoUnitario;
    // The total is recomputed from this line's own quantity and price rather than copied, so the
    // two agree.
    l.prezzoTotale = fatturapa::totaleLinea(l.quantita, l.prezzoUnitario);
    l.aliquota = Importo::daEuro(r.aliquota);
    // Keeping what was paid lets ricalcola make taxable plus tax equal the sum paid, not the sum
    // of rounded line totals.
    l.lordo = r.lordo;
    return l;
}

// A quarter of a subscription: three monthly fees of 50,00 paid VAT included.
inline fatturapa::Fattura fatturaTrimestrale() {
    fatturapa::Fattura f = fatturaDiProva();
    const fatturapa::Linea retta = rettaConScorporo(Importo::daEuro(50));
    // The three copies replace the base line, so the summaries must be recomputed right after.
    f.corpi[0].linee = {retta, retta, retta};
    fatturapa::ricalcola(f.corpi[0]);
    return f;
}

// Samples come from the folder the build passes in AUTORIMESSA_CAMPIONI_FATTURE; a missing file
// gives an empty array, which callers assert against.
inline QByteArray campione(const char* nome) {
    QFile f(QStringLiteral(AUTORIMESSA_CAMPIONI_FATTURE "/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The three official samples every round-trip test reads.
inline const QStringList kCampioni = {QStringLiteral("testsdi_IT01234567890_FPR01.xml"),
                                      QStringLiteral("testsdi_IT01234567890_FPR02.xml"),
                                      QStringLiteral("testsdi_IT01234567890_FPR03.xml")};

// The official samples pass the schema, and all but one the exchange
// system's checks: the third's first summary declares a taxable of 27,00 over
// lines of 25,00, more than the euro the exchange system lets it differ by.
inline QString rilievoDelCampione(const QString& nome) {
    // Tests compare only finding paths, so the message wording of the third sample's finding does
    // not matter.
    return nome.endsWith(QStringLiteral("FPR03.xml"))
               ? QStringLiteral("FatturaElettronicaBody[1]/DatiBeniServizi/DatiRiepilogo/ImponibileImporto")
               : QString();
}

// A copy of an official sample with one fault: `da` replaced by `a` (once).
// The finding must name `percorso`.
struct CopiaGuasta {
    // Label shown in the test trace when the case fails.
    const char* guasto;
    // Text searched in the sample; only its first occurrence is replaced.
    const char* da;
    const char* a;
    // Element path that some finding line must contain.
    const char* percorso;
};

// All faulty copies start from this one sample.
inline constexpr const char* kCampioneDaGuastare = "testsdi_IT01234567890_FPR01.xml";

// Where cases break the rate of a line, the search text carries the newline and indentation before
// "</DettaglioLinee>", so it matches the rate closing a line and not the one in the summary, which
// is followed by the taxable. An empty replacement deletes the element outright.
inline const CopiaGuasta kCopieGuaste[] = {
    {"totale di riga", "<PrezzoTotale>5.00</PrezzoTotale>", "<PrezzoTotale>6.00</PrezzoTotale>",
     "DettaglioLinee/PrezzoTotale"},
    {"imposta", "<Imposta>1.10</Imposta>", "<Imposta>2.10</Imposta>", "DatiRiepilogo/Imposta"},
    {"codice di 6", "<CodiceDestinatario>ABC1234</CodiceDestinatario>",
     "<CodiceDestinatario>ABC123</CodiceDestinatario>", "DatiTrasmissione/CodiceDestinatario"},
    {"PEC con un codice", "<CodiceDestinatario>ABC1234</CodiceDestinatario>",
     "<CodiceDestinatario>ABC1234</CodiceDestinatario><PECDestinatario>a@pec.it</PECDestinatario>",
     "DatiTrasmissione/PECDestinatario"},
    {"virgola decimale", "<Quantita>5.00</Quantita>", "<Quantita>5,00</Quantita>", "DettaglioLinee/Quantita"},
    {"euro nel testo", "<Descrizione>DESCRIZIONE DELLA FORNITURA</Descrizione>",
     "<Descrizione>DESCRIZIONE \xe2\x82\xac 5</Descrizione>", "DettaglioLinee/Descrizione"},
    {"aliquota 0 senza Natura", "<AliquotaIVA>22.00</AliquotaIVA>", "<AliquotaIVA>0.00</AliquotaIVA>",
     "DettaglioLinee/Natura"},
    {"Natura generica", "<AliquotaIVA>22.00</AliquotaIVA>\n      </DettaglioLinee>",
     "<AliquotaIVA>0.00</AliquotaIVA><Natura>N2</Natura>\n      </DettaglioLinee>", "DettaglioLinee/Natura"},
    {"riepilogo mancante", "<AliquotaIVA>22.00</AliquotaIVA>\n      </DettaglioLinee>",
     "<AliquotaIVA>10.00</AliquotaIVA>\n      </DettaglioLinee>", "DettaglioLinee/AliquotaIVA"},
    {"cliente senza identificativi", "<CodiceFiscale>09876543210</CodiceFiscale>", "",
     "CessionarioCommittente/DatiAnagrafici"},
    {"denominazione vuota", "<Denominazione>DITTA BETA</Denominazione>", "<Denominazione></Denominazione>",
     "CessionarioCommittente/DatiAnagrafici/Anagrafica/Denominazione"},
    {"elemento obbligatorio tolto", "<Divisa>EUR</Divisa>", "", "DatiGeneraliDocumento"},
    {"un solo URI in schemaLocation",
     "xsi:schemaLocation=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2 ",
     "xsi:schemaLocation=\"", "schemaLocation"},
    // what the exchange system refuses (codes 00428, 00422, 00420, 00425, 00471) and the schema lets through
    {"versione diversa dal formato", "versione=\"FPR12\"", "versione=\"FPA12\"",
     "DatiTrasmissione/FormatoTrasmissione"},
    {"imponibile non somma delle righe",
     "<ImponibileImporto>5.00</ImponibileImporto>\n        <Imposta>1.10</Imposta>",
     "<ImponibileImporto>10.00</ImponibileImporto>\n        <Imposta>2.20</Imposta>", "DatiRiepilogo/ImponibileImporto"},
    {"inversione contabile con scissione dei pagamenti",
     "<AliquotaIVA>22.00</AliquotaIVA>\n      </DettaglioLinee>\n      <DatiRiepilogo>\n        "
     "<AliquotaIVA>22.00</AliquotaIVA>\n        <ImponibileImporto>5.00</ImponibileImporto>\n        "
     "<Imposta>1.10</Imposta>\n        <EsigibilitaIVA>I</EsigibilitaIVA>",
     "<AliquotaIVA>0.00</AliquotaIVA><Natura>N6.3</Natura></DettaglioLinee><DatiRiepilogo>"
     "<AliquotaIVA>0.00</AliquotaIVA><Natura>N6.3</Natura><ImponibileImporto>5.00</ImponibileImporto>"
     "<Imposta>0.00</Imposta><EsigibilitaIVA>S</EsigibilitaIVA>",
     "DatiRiepilogo/EsigibilitaIVA"},
    {"numero senza cifre", "<Numero>123</Numero>", "<Numero>ABC</Numero>", "DatiGeneraliDocumento/Numero"},
    {"cliente uguale al cedente", "<CodiceFiscale>09876543210</CodiceFiscale>",
     "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA>",
     "CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA"},
};

// empty when the sample no longer holds the text to break
inline QByteArray copiaGuasta(const CopiaGuasta& c) {
    QByteArray b = campione(kCampioneDaGuastare);
    // indexOf gives -1 when the text is absent, so the empty result tells the caller the sample no
    // longer fits the case.
    const qsizetype i = b.indexOf(c.da);
    if (i < 0) return {};
    // Replacing at the found offset changes that single occurrence, unlike the two-string replace
    // overload, which changes every one.
    return b.replace(i, qstrlen(c.da), c.a);
}
