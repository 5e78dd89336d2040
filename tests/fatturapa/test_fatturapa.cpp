/*
 * Tests the electronic invoice code end to end: official samples are read, checked against the
 * schema and the exchange system's rules, rewritten and read back equal, while invoices built from
 * fatturaDiProva are altered one way each and must either pass every check or be refused with a
 * finding naming the field. Amount tests follow ricalcola: tax rounded once per rate, fees paid
 * VAT included split so the file totals exactly what was paid, and stamp duty on exempt lines.
 * Other tests cover the Latin-1 uppercase text rule, IBAN check digits, the decimal number format
 * and the size limits of reading.
 */
#include "fatture_di_prova.h"
#include "fatturapa/conti_fattura.h"
#include "fatturapa/controlli_fattura.h"
#include "fatturapa/scrittura_fattura.h"
#include "fatturapa/testi_fattura.h"
#include "fatturapa/verifica_fattura.h"

#include <QRandomGenerator>
#include <QTimeZone>

#include <functional>

#include <gtest/gtest.h>

using namespace fatturapa;

namespace {

// Turns findings into their printable lines, so lists compare as QStringList and print on failure.
QStringList righe(const QList<Rilievo>& rilievi) {
    QStringList r;
    for (const Rilievo& x : rilievi) r << x.riga();
    return r;
}

// what the reader gives back has no VAT-included amounts: they are never written
Fattura senzaLordi(Fattura f) {
    for (Corpo& c : f.corpi)
        for (Linea& l : c.linee) l.lordo.reset();
    return f;
}

// Parses a decimal in the file's format; the result is dereferenced, so only texts that parse may
// be passed.
Importo euro(const char* testo) {
    return *numeroDaFile(QString::fromLatin1(testo));
}

}  // namespace

// Round trip: the original's findings are exactly those rilievoDelCampione expects, and writing
// the read invoice and verifying it again yields the same findings and an equal invoice.
TEST(FatturaCampioni, SiRileggonoSenzaPerditeESiRiscrivonoValide) {
    for (const QString& nome : kCampioni) {
        SCOPED_TRACE(nome.toStdString());
        const QByteArray originale = campione(nome.toLatin1().constData());
        ASSERT_FALSE(originale.isEmpty());
        const Verifica v = verificaFattura(originale);
        const QString atteso = rilievoDelCampione(nome);
        QStringList percorsi;
        for (const Rilievo& r : v.rilievi) percorsi << r.percorso;
        EXPECT_EQ(percorsi, atteso.isEmpty() ? QStringList() : QStringList{atteso})
            << righe(v.rilievi).join(QLatin1Char('\n')).toStdString();
        // The schema is checked apart from the exchange rules, so the third sample is clean here
        // despite its finding.
        EXPECT_EQ(validaSchema(originale), QList<Rilievo>());
        ASSERT_TRUE(v.fattura);

        const QByteArray riscritta = scriviFattura(*v.fattura);
        const Verifica w = verificaFattura(riscritta);
        EXPECT_EQ(w.rilievi, v.rilievi) << righe(w.rilievi).join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(w.fattura);
        EXPECT_EQ(*w.fattura, *v.fattura);
    }
}

// In the third sample the second body's first line has no quantity yet keeps its 2000,00 price,
// and reading it does not shift the first body's second line, which still has 10; the delivery
// time keeps its two-hour offset.
TEST(FatturaCampioni, IlTerzoHaDueCorpiELaRigaSenzaQuantitaNonSpostaLeAltre) {
    const Lettura l = leggiFattura(campione("testsdi_IT01234567890_FPR03.xml"));
    ASSERT_TRUE(l.fattura);
    ASSERT_EQ(l.fattura->corpi.size(), 2);
    const Linea& senzaQuantita = l.fattura->corpi[1].linee.at(0);
    EXPECT_FALSE(senzaQuantita.quantita);
    EXPECT_EQ(senzaQuantita.prezzoUnitario, Importo::daEuro(2000));
    EXPECT_EQ(l.fattura->corpi[0].linee.at(1).quantita, Importo::daEuro(10));
    EXPECT_EQ(l.fattura->cessionario.sede.comune, QStringLiteral("ROMA"));
    EXPECT_EQ(l.fattura->corpi[0].trasporto->consegna->offsetFromUtc(), 2 * 3600);
}

// The base line, then 5,00 without quantity, then 3 x 4,00 = 12,00: the missing quantity must not
// carry over to the next line when read back.
TEST(FatturaLettura, OgniRigaSiLeggeDaSolaAncheSenzaQuantita) {
    Fattura f = fatturaDiProva();
    Linea senza = f.corpi[0].linee[0];
    senza.descrizione = QStringLiteral("FORFAIT");
    senza.quantita.reset();
    senza.prezzoUnitario = senza.prezzoTotale = Importo::daEuro(5);
    Linea terza = f.corpi[0].linee[0];
    terza.descrizione = QStringLiteral("LAVAGGIO");
    terza.quantita = Importo::daEuro(3);
    terza.prezzoUnitario = Importo::daEuro(4);
    terza.prezzoTotale = Importo::daEuro(12);
    f.corpi[0].linee << senza << terza;
    ricalcola(f.corpi[0]);
    const Lettura l = leggiFattura(scriviFattura(f));
    ASSERT_TRUE(l.fattura);
    const QList<Linea>& linee = l.fattura->corpi[0].linee;
    ASSERT_EQ(linee.size(), 3);
    EXPECT_FALSE(linee[1].quantita);
    EXPECT_EQ(linee[2].quantita, Importo::daEuro(3));
    EXPECT_EQ(linee[2].descrizione, QStringLiteral("LAVAGGIO"));
}

// decimillesimi are ten-thousandths: "1.000" gives 10000 and "1234.50" gives 12345000. Zeros past
// the fourth decimal are accepted, while a non-zero fifth decimal, a comma, a bare trailing point,
// an empty text and a second point are refused.
TEST(FatturaLettura, NumeriColPuntoDecimale) {
    const struct {
        const char* testo;
        std::optional<qint64> decimillesimi;
    } casi[] = {
        {"1.000", 10000},   {"1234.50", 12345000}, {"-0.25", -2500}, {"12.29510000", 122951},
        {"0.00001", std::nullopt}, {"1,50", std::nullopt}, {"1.", std::nullopt}, {"", std::nullopt},
        {"1.234.5", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const auto v = numeroDaFile(QString::fromLatin1(c.testo));
        EXPECT_EQ(v ? std::optional<qint64>(v->decimillesimi()) : std::nullopt, c.decimillesimi);
    }
    // Written with at least two decimals and up to four: 122951 ten-thousandths give 12.2951,
    // seven euro give 7.00.
    EXPECT_EQ(numeroPerFile(Importo::daDecimi(122951)), QStringLiteral("12.2951"));
    EXPECT_EQ(numeroPerFile(Importo::daEuro(7)), QStringLiteral("7.00"));
}

// An internal entity expanding into others, an external DTD on a loopback address, a truncated tag
// and an empty input must each come back unreadable with an error text.
TEST(FatturaLettura, RifiutaDtdEntitaEFileNonXml) {
    const QByteArray conEntita =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
        "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">&b;"
        "</p:FatturaElettronica>";
    const QByteArray esterna =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE x SYSTEM \"http://127.0.0.1:9/x.dtd\">\n<x/>";
    for (const QByteArray& xml : {conEntita, esterna, QByteArray("<p:FatturaElettronica"), QByteArray()}) {
        const Verifica v = verificaFattura(xml);
        EXPECT_FALSE(v.leggibile) << xml.toStdString();
        EXPECT_FALSE(v.errore.isEmpty());
    }
}

// One fault each, in a copy of an official sample: the check names the element.
TEST(FatturaVerifica, CopieGuasteDeiCampioniNominanoLElemento) {
    // The untouched sample must pass first, so any finding below comes from the single change.
    ASSERT_TRUE(verificaFattura(campione(kCampioneDaGuastare)).superata());
    for (const CopiaGuasta& c : kCopieGuaste) {
        SCOPED_TRACE(c.guasto);
        const QByteArray guasta = copiaGuasta(c);
        // An empty copy means the sample no longer holds the text to break, and the case would
        // test nothing.
        ASSERT_FALSE(guasta.isEmpty()) << "il campione non contiene " << c.da;
        const Verifica v = verificaFattura(guasta);
        // Each copy must still parse: the faults are in content, not in XML syntax.
        EXPECT_TRUE(v.leggibile);
        EXPECT_FALSE(v.superata());
        const QString tutte = righe(v.rilievi).join(QLatin1Char('\n'));
        EXPECT_TRUE(tutte.contains(QLatin1String(c.percorso))) << tutte.toStdString();
    }
}

// Each invoice the desk writes passes the schema and the exchange system's checks.
TEST(FatturaScrittura, TabellaDiFattureValide) {
    const struct {
        const char* caso;
        std::function<void(Fattura&)> cambia;
    } casi[] = {
        {"societa italiana con codice SDI", [](Fattura&) {}},
        {"consumatore con solo codice fiscale",
         [](Fattura& f) {
             f.codiceDestinatario = QStringLiteral("0000000");
             f.cessionario.idIva = {};
             f.cessionario.codiceFiscale = QStringLiteral("RSSMRA80A01H501U");
         }},
        {"destinatario PEC",
         [](Fattura& f) {
             f.codiceDestinatario = QStringLiteral("0000000");
             f.pecDestinatario = QStringLiteral("beta@pec.it");
         }},
        {"cliente estero",
         [](Fattura& f) {
             f.codiceDestinatario = QStringLiteral("XXXXXXX");
             f.cessionario.idIva = {QStringLiteral("DE"), QStringLiteral("123456789")};
             f.cessionario.sede = {QStringLiteral("HAUPTSTRASSE 5"), QStringLiteral("00000"), QStringLiteral("BERLIN"), {},
                                   QStringLiteral("DE")};
         }},
        {"aliquote 22, 10 e 0 con Natura",
         [](Fattura& f) {
             Linea l = f.corpi[0].linee[0];
             l.aliquota = Importo::daEuro(10);
             Linea esente = l;
             esente.aliquota = {};
             esente.natura = QStringLiteral("N2.1");
             // Three lines at no rate with N2.1, at 10 % and at 22 %; ricalcola gives each its own
             // summary.
             f.corpi[0].linee = {esente, l, f.corpi[0].linee[0]};
         }},
        {"bonifico con IBAN",
         [](Fattura& f) {
             f.corpi[0].pagamento->modalita = QStringLiteral("MP05");
             f.corpi[0].pagamento->iban = QStringLiteral("IT60X0542811101000000123456");
         }},
        {"trasporto e contratto",
         [](Fattura& f) {
             f.corpi[0].trasporto = Trasporto{{QStringLiteral("IT"), QStringLiteral("24681012141")},
                                              QStringLiteral("VETTORE SRL"),
                                              QDateTime(QDate(2026, 1, 10), QTime(9, 30), QTimeZone("Europe/Rome"))};
             f.corpi[0].contratto = RiferimentoDocumento{QStringLiteral("1"), QStringLiteral("00000"),
                                                         QDate(2026, 1, 2), QStringLiteral("1"), {}, {}};
         }},
        {"persona con nome e cognome, riga scontata",
         [](Fattura& f) {
             f.codiceDestinatario = QStringLiteral("0000000");
             f.cessionario.idIva = {};
             f.cessionario.codiceFiscale = QStringLiteral("RSSMRA80A01H501U");
             f.cessionario.denominazione.clear();
             f.cessionario.nome = QStringLiteral("MARIO");
             f.cessionario.cognome = QStringLiteral("ROSSI");
             // 12,50 less 10 % = 11,25, less 1,25 = 10,00; two of them
             Linea& l = f.corpi[0].linee[0];
             l.sconti = {{QStringLiteral("SC"), Importo::daEuro(10), std::nullopt},
                         {QStringLiteral("SC"), std::nullopt, Importo::daCentesimi(125)}};
             l.prezzoTotale = Importo::daEuro(20);
         }},
        {"riga esente oltre 77,47 con bollo virtuale",
         [](Fattura& f) {
             Linea esente = f.corpi[0].linee[0];
             esente.descrizione = QStringLiteral("RIMBORSO SPESE");
             esente.quantita = Importo::daEuro(1);
             esente.prezzoUnitario = esente.prezzoTotale = Importo::daEuro(100);
             esente.aliquota = {};
             esente.natura = QStringLiteral("N1");
             f.corpi[0].linee << esente;
             // The 100,00 exempt line passes the 77,47 threshold, so the body declares the stamp
             // duty.
             f.corpi[0].bollo = Bollo{kImportoBollo};
         }},
        {"nome con & < apostrofo e à",
         [](Fattura& f) {
             f.cessionario.denominazione = QStringLiteral("ROSSI & FIGLI <SRL> DELL'ÀNCORA");
             // Characters XML must escape survive writing and come back unchanged.
             f.corpi[0].linee[0].descrizione = QStringLiteral("SOSTA \"A\" & <B>");
         }},
    };
    // Each case starts from a fresh base, recomputes the first body after its change, and must
    // pass controllaFattura before writing and verification after, reading back equal to what was
    // written apart from the VAT-included amounts.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Fattura f = fatturaDiProva();
        c.cambia(f);
        ricalcola(f.corpi[0]);
        EXPECT_EQ(righe(controllaFattura(f)), QStringList());
        const QByteArray xml = scriviFattura(f);
        const Verifica v = verificaFattura(xml);
        EXPECT_EQ(righe(v.rilievi), QStringList()) << xml.toStdString();
        ASSERT_TRUE(v.fattura);
        EXPECT_EQ(*v.fattura, senzaLordi(f));
    }
}

TEST(FatturaScrittura, AliquoteInOrdineNumericoConUnRiepilogoCiascuna) {
    Fattura f = fatturaDiProva();
    Linea base = f.corpi[0].linee[0];
    QList<Linea> linee;
    for (const char* aliquota : {"4.00", "22.00", "10.00", "22.00", "100.00"}) {
        Linea l = base;
        l.aliquota = euro(aliquota);
        l.descrizione = QString::fromLatin1(aliquota);
        linee << l;
    }
    f.corpi[0].linee = linee;
    // Five lines of 25,00 at 4, 22, 10, 22 and 100 %: ricalcola orders them by rate from highest
    // to lowest, renumbers them from 1 and writes one summary per rate, so the two 22 % lines give
    // 50,00.
    ricalcola(f.corpi[0]);
    QStringList ordine;
    for (const Linea& l : f.corpi[0].linee) ordine << QStringLiteral("%1:%2").arg(l.numero).arg(l.descrizione);
    EXPECT_EQ(ordine, QStringList({"1:100.00", "2:22.00", "3:22.00", "4:10.00", "5:4.00"}));
    QStringList riepiloghi;
    for (const Riepilogo& r : f.corpi[0].riepiloghi)
        riepiloghi << numeroPerFile(r.aliquota) + QLatin1Char('=') + numeroPerFile(r.imponibile);
    EXPECT_EQ(riepiloghi, QStringList({"100.00=25.00", "22.00=50.00", "10.00=25.00", "4.00=25.00"}));
    // The reordered invoice still passes every check.
    EXPECT_TRUE(verificaFattura(scriviFattura(f)).superata());
}

TEST(FatturaConti, ImpostaArrotondataUnaVoltaEPagamentoSommaDelloScritto) {
    Fattura f = fatturaDiProva();
    Linea l = f.corpi[0].linee[0];
    l.quantita = Importo::daEuro(1);
    l.prezzoUnitario = l.prezzoTotale = Importo::daCentesimi(33);
    f.corpi[0].linee = {l, l, l};
    ricalcola(f.corpi[0]);
    // 0,99 x 22 % = 0,2178: one rounding gives 0,22; rounding each line would give 0,21
    EXPECT_EQ(f.corpi[0].riepiloghi.at(0).imponibile, Importo::daCentesimi(99));
    EXPECT_EQ(f.corpi[0].riepiloghi.at(0).imposta, Importo::daCentesimi(22));
    // The payment is the written taxable plus the written tax: 0,99 + 0,22 = 1,21.
    EXPECT_EQ(f.corpi[0].pagamento->importo, Importo::daCentesimi(121));
}

// Scorporo: the taxable part is cut to the cent once (15,00 / 1,22 = 12,2951 ->
// 12,30) and the tax is what remains of what was paid (2,70), so the invoice
// totals 15,00; 12,30 x 22 % = 2,706 is within the cent the exchange system allows.
TEST(FatturaConti, ScorporoDiQuindiciEuro) {
    Fattura f = fatturaDiProva();
    // lineaDaImportoIvato builds the line from the 15,00 paid at 22 %, with the four-decimal unit
    // price seen below.
    f.corpi[0].linee = {lineaDaImportoIvato(QStringLiteral("RETTA MARZO"), Importo::daEuro(15), Importo::daEuro(22))};
    ricalcola(f.corpi[0]);
    const QByteArray xml = scriviFattura(f);
    EXPECT_TRUE(xml.contains("<PrezzoUnitario>12.2951</PrezzoUnitario>"));
    EXPECT_TRUE(xml.contains("<PrezzoTotale>12.30</PrezzoTotale>"));
    EXPECT_TRUE(xml.contains("<ImponibileImporto>12.30</ImponibileImporto>"));
    EXPECT_TRUE(xml.contains("<Imposta>2.70</Imposta>"));
    EXPECT_TRUE(xml.contains("<ImportoPagamento>15.00</ImportoPagamento>"));
    EXPECT_EQ(righe(verificaFattura(xml).rilievi), QStringList());
}

// Rome is one hour ahead of UTC in January and two in July; the writer takes the offset from the
// date and writes milliseconds.
TEST(FatturaScrittura, ScostamentoDiRomaSecondoLaData) {
    Fattura f = fatturaDiProva();
    const QTimeZone roma("Europe/Rome");
    for (const auto& [giorno, scostamento] : {std::pair{QDate(2026, 1, 15), "+01:00"}, {QDate(2026, 7, 15), "+02:00"}}) {
        f.corpi[0].trasporto = Trasporto{{QStringLiteral("IT"), QStringLiteral("24681012141")},
                                         QStringLiteral("VETTORE"), QDateTime(giorno, QTime(16, 46, 12), roma)};
        const QByteArray xml = scriviFattura(f);
        EXPECT_TRUE(xml.contains(QByteArray("T16:46:12.000") + scostamento)) << xml.toStdString();
        EXPECT_TRUE(verificaFattura(xml).superata());
    }
}

// With the buyer's province cleared and no PEC, tax code, IBAN, CUP or transport in the base, none
// of these elements may appear, not even empty.
TEST(FatturaScrittura, ElementiFacoltativiVuotiOmessi) {
    Fattura f = fatturaDiProva();
    f.cessionario.sede.provincia.clear();
    const QByteArray xml = scriviFattura(f);
    for (const char* elemento : {"<PECDestinatario", "<CodiceFiscale", "<Provincia></Provincia>", "<IBAN", "<CodiceCUP",
                                 "<DatiTrasporto"})
        EXPECT_FALSE(xml.contains(elemento)) << elemento;
    // The XML declaration is followed by CRLF.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
}

// What the desk must not write, and the field the operator is sent to.
TEST(FatturaRifiuti, DocumentiNonValidiNominanoIlCampo) {
    const struct {
        const char* caso;
        std::function<void(Fattura&)> cambia;
        const char* percorso;
    } casi[] = {
        {"codice di 6 caratteri", [](Fattura& f) { f.codiceDestinatario = QStringLiteral("ABC123"); },
         "CodiceDestinatario"},
        {"codice in minuscolo", [](Fattura& f) { f.codiceDestinatario = QStringLiteral("abc1234"); },
         "CodiceDestinatario"},
        {"campo obbligatorio vuoto", [](Fattura& f) { f.cedente.sede.comune.clear(); },
         "CedentePrestatore/Sede/Comune: campo obbligatorio vuoto"},
        {"aliquota 0 senza Natura", [](Fattura& f) { f.corpi[0].linee[0].aliquota = {}; }, "DettaglioLinee/Natura"},
        {"IBAN con controllo errato",
         [](Fattura& f) {
             f.corpi[0].pagamento->modalita = QStringLiteral("MP05");
             f.corpi[0].pagamento->iban = QStringLiteral("IT61X0542811101000000123456");
         },
         "DettaglioPagamento/IBAN"},
        {"euro in una descrizione",
         [](Fattura& f) { f.corpi[0].linee[0].descrizione = QStringLiteral("SOSTA 5 €"); },
         "DettaglioLinee/Descrizione"},
        {"emoji in una descrizione",
         [](Fattura& f) { f.corpi[0].linee[0].descrizione = QStringLiteral("SOSTA 🚗"); },
         "DettaglioLinee/Descrizione"},
        {"totale di riga diverso da quantità per prezzo",
         [](Fattura& f) { f.corpi[0].linee[0].prezzoTotale = Importo::daCentesimi(2502); },
         "DettaglioLinee/PrezzoTotale"},
        {"nessuna riga", [](Fattura& f) { f.corpi[0].linee.clear(); }, "NESSUNA MOVIMENTAZIONE EFFETTUATA"},
        {"cliente senza partita IVA né codice fiscale", [](Fattura& f) { f.cessionario.idIva = {}; },
         "CessionarioCommittente/DatiAnagrafici"},
        {"versione diversa dal formato", [](Fattura& f) { f.versione = QStringLiteral("FPA12"); },
         "DatiTrasmissione/FormatoTrasmissione"},
        {"imponibile lontano più di un euro dalle righe",
         [](Fattura& f) {
             // Raising the taxable by 1,01 to 26,01 and recomputing its tax (26,01 x 22 % =
             // 5,7222, so 5,72) leaves only the distance from the lines to be found.
             f.corpi[0].riepiloghi[0].imponibile += Importo::daCentesimi(101);
             f.corpi[0].riepiloghi[0].imposta = quotaAliquota(f.corpi[0].riepiloghi[0].imponibile, Importo::daEuro(22))
                                                    .arrotondatoAlCentesimo();
         },
         "DatiRiepilogo/ImponibileImporto"},
        {"inversione contabile con scissione dei pagamenti",
         [](Fattura& f) {
             f.corpi[0].linee[0].aliquota = {};
             f.corpi[0].linee[0].natura = QStringLiteral("N6.7");
             // The summary is recomputed with "S" as esigibilità for the N6.7 line, the pairing
             // the check refuses.
             ricalcola(f.corpi[0], QStringLiteral("S"));
         },
         "DatiRiepilogo/EsigibilitaIVA"},
        {"numero senza cifre", [](Fattura& f) { f.corpi[0].numero = QStringLiteral("A/B"); },
         "DatiGeneraliDocumento/Numero"},
        {"cliente con il codice fiscale del cedente",
         [](Fattura& f) {
             // Buyer and seller share one tax code and the buyer has no VAT number to tell them
             // apart.
             f.cedente.codiceFiscale = f.cessionario.codiceFiscale = QStringLiteral("RSSMRA80A01H501U");
             f.cessionario.idIva = {};
         },
         "CessionarioCommittente/DatiAnagrafici/CodiceFiscale"},
    };
    // Each case alters a fresh base and runs only controllaFattura; apart from the reverse-charge
    // case nothing is recomputed, so the check sees the altered values as they are.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Fattura f = fatturaDiProva();
        c.cambia(f);
        const QString trovati = righe(controllaFattura(f)).join(QLatin1Char('\n'));
        EXPECT_TRUE(trovati.contains(QString::fromUtf8(c.percorso))) << trovati.toStdString();
    }
}

TEST(FatturaTesti, MaiuscoloLatin1ConSostituzioni) {
    const struct {
        const char* dato;
        const char* atteso;  // nullptr: refused
    } casi[] = {
        {"sosta dell’auto – “box”…", "SOSTA DELL'AUTO - \"BOX\"..."},
        {"5 €", "5 EUR"},
        {"città & <più>", "CITTÀ & <PIÙ>"},
        {"auto 🚗", nullptr},
        {"Ωmega", nullptr},
    };
    // Typographic quotes, dashes and the ellipsis become ASCII, the euro sign becomes EUR,
    // accented Latin-1 letters are kept in uppercase, and characters outside Latin-1 are refused
    // with an error, leaving t empty.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dato);
        QString errore;
        const auto t = testoPerFattura(QString::fromUtf8(c.dato), &errore);
        if (c.atteso) {
            EXPECT_EQ(t, QString::fromUtf8(c.atteso));
        } else {
            EXPECT_FALSE(t);
            EXPECT_TRUE(errore.contains(QStringLiteral("non è ammesso"))) << errore.toStdString();
        }
    }
}

// Spaces between groups are ignored; one changed digit fails the mod-97 check, as do swapped
// country and check digits and a single dot.
TEST(FatturaTesti, IbanConControlloMod97) {
    EXPECT_TRUE(ibanValido(QStringLiteral("IT60X0542811101000000123456")));
    EXPECT_TRUE(ibanValido(QStringLiteral("IT60 X054 2811 1010 0000 0123 456")));
    EXPECT_TRUE(ibanValido(QStringLiteral("GB82WEST12345698765432")));
    EXPECT_FALSE(ibanValido(QStringLiteral("IT60X0542811101000000123457")));
    EXPECT_FALSE(ibanValido(QStringLiteral("60ITX0542811101000000123456")));
    EXPECT_FALSE(ibanValido(QStringLiteral(".")));
}

// The quarterly invoice: 3 x 50,00 VAT included. The lines' rounded shares
// (3 x 40,98 = 122,94) would leave 27,06 of tax where 122,94 x 22 % is 27,05;
// the taxable whose tax makes up the 150,00 is 122,95, and its extra cent goes
// to one line, whose price follows.
TEST(FatturaConti, TrimestreDiTreRetteDaCinquantaConScorporo) {
    const Fattura f = fatturaTrimestrale();
    const Corpo& c = f.corpi[0];
    ASSERT_EQ(c.riepiloghi.size(), 1);
    EXPECT_EQ(c.riepiloghi[0].imponibile, Importo::daCentesimi(12295));
    EXPECT_EQ(c.riepiloghi[0].imposta, Importo::daCentesimi(2705));
    EXPECT_EQ(c.pagamento->importo, Importo::daEuro(150));
    QStringList linee;
    for (const Linea& l : c.linee) linee << numeroPerFile(l.prezzoUnitario) + QLatin1Char('=') + numeroPerFile(l.prezzoTotale);
    // The extra cent goes to the first line, whose price follows its total.
    EXPECT_EQ(linee, QStringList({"40.99=40.99", "40.98=40.98", "40.98=40.98"}));
    EXPECT_EQ(righe(verificaFattura(scriviFattura(f)).rilievi), QStringList());
}

// 1 to 12 fees of 0,01 to 999,99 paid VAT included, the same amount or mixed,
// as the payments window hands them (price cut to the cent) or to the
// ten-thousandth: the file passes schema and checks, totals exactly what was
// paid, and each line stays within a cent of its share.
TEST(FatturaConti, DaUnaADodiciRetteConScorporoTornaIlPagato) {
    // Cents of each fee when all fees are equal, from 0,01 to 999,99.
    const qint64 uguali[] = {1, 2, 3, 4, 5, 7, 10, 99, 100, 999, 1500, 3333, 4999, 5000, 7747, 9999, 12345, 50000, 99998, 99999};
    // Fixed seed, so the mixed series are the same on every run.
    QRandomGenerator caso(28);
    for (int n = 1; n <= 12; ++n) {
        QList<QList<qint64>> serie;
        for (qint64 c : uguali) serie << QList<qint64>(n, c);
        // Twelve more series per count, of random fees from 0,01 to 999,99.
        for (int k = 0; k < 12; ++k) {
            QList<qint64> mista;
            for (int i = 0; i < n; ++i) mista << caso.bounded(1, 100000);
            serie << mista;
        }
        for (qsizetype k = 0; k < serie.size(); ++k) {
            // Odd series take the four-decimal price from lineaDaImportoIvato, even ones the
            // cent-cut price of the subscription payments, so both builders meet both equal and
            // mixed fees.
            const bool alDecimillesimo = k % 2 == 1;
            QStringList importi;
            for (qint64 c : serie[k]) importi << Importo::daCentesimi(c).formatoSemplice();
            SCOPED_TRACE((importi.join(QStringLiteral(" + ")) + (alDecimillesimo ? " (4 decimali)" : "")).toStdString());
            Fattura f = fatturaDiProva();
            f.corpi[0].linee.clear();
            Importo pagato;
            for (qint64 c : serie[k]) {
                const Importo importo = Importo::daCentesimi(c);
                f.corpi[0].linee << (alDecimillesimo ? lineaDaImportoIvato(QStringLiteral("RETTA"), importo, Importo::daEuro(22))
                                                     : rettaConScorporo(importo));
                pagato += importo;
            }
            ricalcola(f.corpi[0]);
            const Corpo& c = f.corpi[0];
            ASSERT_EQ(c.riepiloghi.size(), 1);
            EXPECT_EQ(c.riepiloghi[0].imponibile + c.riepiloghi[0].imposta, pagato);
            EXPECT_EQ(c.pagamento->importo, pagato);
            for (const Linea& l : c.linee) {
                // A line's share is its VAT-included amount x 100 / 122, and 100 ten-thousandths
                // are one cent: for a 50,00 fee the share is 40,9836, so 40,98 and 40,99 are both
                // within.
                const Importo quota = *l.lordo->proporzione(100, 122);
                EXPECT_LE(std::abs((l.prezzoTotale - quota).decimillesimi()), 100) << numeroPerFile(l.prezzoTotale).toStdString();
            }
            EXPECT_EQ(righe(verificaFattura(scriviFattura(f)).rilievi), QStringList());
            // Stops at the first failing series so one fault isn't repeated across hundreds of
            // cases.
            if (HasFailure()) return;
        }
    }
}

// A line without rate is added to the base line: N1 owes stamp duty only above 77,47 (77,47 no,
// 77,48 yes), N4 and N2.2 owe it, N6.3 and N7 don't even at 100,00.
TEST(FatturaConti, BolloOltreSettantasetteEQuarantasette) {
    const struct {
        const char* natura;
        qint64 centesimi;
        bool dovuto;
    } casi[] = {{"N1", 7747, false}, {"N1", 7748, true}, {"N4", 10000, true}, {"N2.2", 7748, true},
                {"N6.3", 10000, false}, {"N7", 10000, false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.natura);
        Corpo corpo = fatturaDiProva().corpi[0];
        Linea l = corpo.linee[0];
        l.aliquota = {};
        l.natura = QString::fromLatin1(c.natura);
        l.quantita = Importo::daEuro(1);
        l.prezzoUnitario = l.prezzoTotale = Importo::daCentesimi(c.centesimi);
        corpo.linee << l;
        EXPECT_EQ(bolloDovuto(corpo), c.dovuto);
    }
}

// Schema 1.2.3: TD29 and RF20, valid since April 2025, pass; a code it does not have still fails.
TEST(FatturaSchema, Versione123AccettaTD29ERF20) {
    // TD30 and RF21 are codes the schema lacks, so those files are refused though everything else
    // is valid.
    const struct {
        const char* tipo;
        const char* regime;
        bool valida;
    } casi[] = {{"TD29", "RF01", true}, {"TD01", "RF20", true}, {"TD30", "RF01", false}, {"TD01", "RF21", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.regime);
        Fattura f = fatturaDiProva();
        f.corpi[0].tipoDocumento = QString::fromLatin1(c.tipo);
        f.cedente.regimeFiscale = QString::fromLatin1(c.regime);
        const QList<Rilievo> rilievi = validaSchema(scriviFattura(f));
        EXPECT_EQ(rilievi.isEmpty(), c.valida) << righe(rilievi).join(QLatin1Char('\n')).toStdString();
    }
}

// The exchange system allows the taxable a euro off its lines, and counts a declared rounding.
TEST(FatturaVerifica, ImponibileEntroUnEuroDalleRighe) {
    // 5,90 x 22 % = 1,298 gives 1,30 and 6,10 x 22 % = 1,342 gives 1,34, so only the taxable's
    // distance from the lines' 5,00 varies: 0,90 passes, 1,10 fails, and 1,10 declared as rounding
    // passes.
    const struct {
        const char* caso;
        const char* riepilogo;
        bool valida;
    } casi[] = {
        {"90 centesimi in più", "<ImponibileImporto>5.90</ImponibileImporto><Imposta>1.30</Imposta>", true},
        {"un euro e 10 in più", "<ImponibileImporto>6.10</ImponibileImporto><Imposta>1.34</Imposta>", false},
        {"un euro e 10 dichiarati come arrotondamento",
         "<Arrotondamento>1.10</Arrotondamento><ImponibileImporto>6.10</ImponibileImporto><Imposta>1.34</Imposta>", true},
    };
    // The sample's single summary, 5,00 taxable and 1,10 tax, which matches its lines.
    const QByteArray da = "<ImponibileImporto>5.00</ImponibileImporto>\n        <Imposta>1.10</Imposta>";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QByteArray xml = campione(kCampioneDaGuastare);
        ASSERT_TRUE(xml.contains(da));
        xml.replace(da, c.riepilogo);
        const Verifica v = verificaFattura(xml);
        EXPECT_EQ(v.superata(), c.valida) << righe(v.rilievi).join(QLatin1Char('\n')).toStdString();
    }
}

// Nothing over 5 MB is read; a value quoted in a finding is cut to a few dozen characters.
TEST(FatturaLettura, OltreCinqueMegaNonSiLeggeEICitatiSonoBrevi) {
    const QByteArray base = campione(kCampioneDaGuastare);
    QByteArray grande = base;
    // A comment as long as the limit makes the file exceed it whatever the sample's own size.
    grande.replace("<Numero>123</Numero>", "<Numero>123</Numero><!--" + QByteArray(kDimensioneMassima, 'x') + "-->");
    // Each of the three entry points reports the size in a message under 200 characters.
    for (const QString& errore : {verificaFattura(grande).errore, leggiFattura(grande).errore,
                                  validaSchema(grande).value(0).messaggio}) {
        EXPECT_TRUE(errore.contains(QStringLiteral("oltre 5 MB"))) << errore.left(300).toStdString();
        EXPECT_LT(errore.size(), 200);
    }
    QString errore;
    // /dev/zero never ends, so reading must stop at the limit to return at all.
    EXPECT_FALSE(leggiFileFattura(QStringLiteral("/dev/zero"), &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("oltre 5 MB"))) << errore.toStdString();
    EXPECT_FALSE(leggiFileFattura(QStringLiteral("/nessuna/cartella/fattura.xml"), &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("impossibile aprire"))) << errore.toStdString();

    QByteArray lunga = base;
    // A hundred thousand digits and letters in two values: both are flagged, and each finding
    // quotes them cut short.
    lunga.replace("<Quantita>5.00</Quantita>", "<Quantita>" + QByteArray(100000, '9') + "</Quantita>");
    lunga.replace("<CodiceDestinatario>ABC1234</CodiceDestinatario>",
                  "<CodiceDestinatario>" + QByteArray(100000, 'Z') + "</CodiceDestinatario>");
    const Verifica v = verificaFattura(lunga);
    EXPECT_FALSE(v.superata());
    EXPECT_GE(v.rilievi.size(), 2);
    for (const Rilievo& r : v.rilievi) EXPECT_LT(r.riga().size(), 200) << r.riga().left(300).toStdString();
    // citato keeps the first 40 characters, then an ellipsis and the full length.
    EXPECT_EQ(citato(QString(100, QLatin1Char('A'))), QString(40, QLatin1Char('A')) + QStringLiteral("… (100 caratteri)"));
}
