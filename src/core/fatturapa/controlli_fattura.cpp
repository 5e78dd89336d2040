/*
 * Checks an invoice against the rules the exchange system applies beyond the schema and gathers
 * each finding as an element path plus an Italian message. controllaFattura fills a single
 * Raccolta: first the transmission header, then seller and customer through soggetto, then whether
 * the customer is the seller, then each body through corpo, which covers general data, lines,
 * summaries, lines left without a summary and the IBAN. Every check appends to the same list in
 * the order it runs, and that list is returned whole. Line totals and summary taxes are compared
 * with totaleLineaEsatto and quotaAliquota from the invoice arithmetic.
 */
#include "fatturapa/controlli_fattura.h"

#include "fatturapa/conti_fattura.h"
#include "fatturapa/testi_fattura.h"

#include <QRegularExpression>

#include <algorithm>

namespace fatturapa {

namespace {

// the index is written only where several siblings share the name, as in the schema's findings
QString indice(const QString& nome, qsizetype i, qsizetype quanti) {
    // i is zero-based but written one-based: indice("DettaglioLinee", 1, 3) gives
    // "DettaglioLinee[2]", while a count of 1 gives the bare name.
    return quanti > 1 ? QStringLiteral("%1[%2]").arg(nome).arg(i + 1) : nome;
}

// Holds the findings in the order they are added; the helpers below only append to it.
class Raccolta {
  public:
    void aggiungi(const QString& percorso, const QString& messaggio) { m_rilievi.append({percorso, messaggio}); }
    void richiesto(const QString& percorso, const QString& valore) {
        // A value of only spaces counts as empty. A filled value goes on to the Latin-1 check, so
        // a required field gives at most one finding.
        if (valore.trimmed().isEmpty()) aggiungi(percorso, QStringLiteral("campo obbligatorio vuoto"));
        else testo(percorso, valore);
    }
    void testo(const QString& percorso, const QString& valore) {
        const QChar c = primoFuoriLatin1(valore);
        // A null character from primoFuoriLatin1 means there is nothing to report.
        if (!c.isNull())
            aggiungi(percorso, QStringLiteral("il carattere «%1» non è ammesso (solo testo Latin-1)")
                                   .arg(c.isHighSurrogate() ? valore.mid(valore.indexOf(c), 2) : QString(c)));
    }
    QList<Rilievo> m_rilievi;
};

// With cedente set, the VAT identifier and fiscal regime are required. For the customer, the VAT
// identifier is checked only when some part of it is given, but at least one of VAT code and tax
// code must be present.
void soggetto(Raccolta& r, const QString& base, const Soggetto& s, bool cedente) {
    const QString anag = base + QStringLiteral("/DatiAnagrafici");
    if (cedente || !s.idIva.vuoto()) {
        r.richiesto(anag + QStringLiteral("/IdFiscaleIVA/IdPaese"), s.idIva.paese);
        r.richiesto(anag + QStringLiteral("/IdFiscaleIVA/IdCodice"), s.idIva.codice);
    }
    r.testo(anag + QStringLiteral("/CodiceFiscale"), s.codiceFiscale);
    if (!cedente && s.idIva.codice.trimmed().isEmpty() && s.codiceFiscale.trimmed().isEmpty())
        r.aggiungi(anag, QStringLiteral("il cliente non ha né partita IVA né codice fiscale"));
    // Nome and Cognome are required only when there is no Denominazione and one of them is given.
    // Otherwise Denominazione is required, so a subject with none of the three gets one finding on
    // Denominazione.
    if (s.denominazione.isEmpty() && !(s.nome.isEmpty() && s.cognome.isEmpty())) {
        r.richiesto(anag + QStringLiteral("/Anagrafica/Nome"), s.nome);
        r.richiesto(anag + QStringLiteral("/Anagrafica/Cognome"), s.cognome);
    } else {
        r.richiesto(anag + QStringLiteral("/Anagrafica/Denominazione"), s.denominazione);
    }
    if (cedente) r.richiesto(anag + QStringLiteral("/RegimeFiscale"), s.regimeFiscale);
    const QString sede = base + QStringLiteral("/Sede/");
    r.richiesto(sede + QStringLiteral("Indirizzo"), s.sede.indirizzo);
    r.richiesto(sede + QStringLiteral("CAP"), s.sede.cap);
    r.richiesto(sede + QStringLiteral("Comune"), s.sede.comune);
    r.testo(sede + QStringLiteral("Provincia"), s.sede.provincia);
    r.richiesto(sede + QStringLiteral("Nazione"), s.sede.nazione);
}

void natura(Raccolta& r, const QString& base, Importo aliquota, const QString& natura) {
    // The three cases exclude each other, so each element gets at most one finding about its
    // nature.
    if (aliquota.zero() && natura.isEmpty())
        r.aggiungi(base + QStringLiteral("/Natura"), QStringLiteral("aliquota 0 senza Natura"));
    else if (!aliquota.zero() && !natura.isEmpty())
        r.aggiungi(base + QStringLiteral("/Natura"), QStringLiteral("Natura indicata con un'aliquota diversa da 0"));
    else if (!natura.isEmpty() && !naturaAmmessa(natura))
        r.aggiungi(base + QStringLiteral("/Natura"),
                   QStringLiteral("Natura «%1» non ammessa (usare un codice di dettaglio, es. N2.1)").arg(citato(natura)));
}

// The taxable the exchange system expects for a summary: its rate's line
// totals and fund contributions, plus the rounding the summary declares.
Importo sommaDelleRighe(const Corpo& c, const Riepilogo& s) {
    // Any declared rounding is the starting point, so the tolerance check compares like with like.
    Importo somma = s.arrotondamento.value_or(Importo());
    for (const Linea& l : c.linee)
        if (l.aliquota == s.aliquota && l.natura == s.natura) somma += l.prezzoTotale;
    for (const ContributoCassa& x : c.contributiCassa)
        if (x.aliquota == s.aliquota && x.natura == s.natura) somma += x.importo;
    return somma;
}

// the exchange system lets a summary's taxable differ from its lines by a euro
constexpr Importo kTolleranzaImponibile = Importo::daEuro(1);

// Document types on which the seller may not be the customer: all but the
// credit and debit notes and the self-invoices that name the issuer twice.
bool vuoleSoggettiDiversi(const QString& tipo) {
    // Built once; the lookup is an exact string match, so a lower-case or padded type is not in
    // the list.
    static const QStringList tipi = {QStringLiteral("TD01"), QStringLiteral("TD02"), QStringLiteral("TD03"),
                                     QStringLiteral("TD06"), QStringLiteral("TD16"), QStringLiteral("TD17"),
                                     QStringLiteral("TD18"), QStringLiteral("TD19"), QStringLiteral("TD20"),
                                     QStringLiteral("TD24"), QStringLiteral("TD25"), QStringLiteral("TD28")};
    return tipi.contains(tipo);
}

// What names the customer as the seller: the VAT identifier, else the tax code; empty when neither.
QString stessoSoggetto(const Soggetto& cedente, const Soggetto& cliente) {
    // Matches count only against the seller's non-empty value, so a blank seller identifier never
    // makes two subjects equal.
    if (!cedente.idIva.codice.isEmpty() && cedente.idIva == cliente.idIva) return QStringLiteral("IdFiscaleIVA");
    if (!cedente.codiceFiscale.isEmpty() && cedente.codiceFiscale == cliente.codiceFiscale)
        return QStringLiteral("CodiceFiscale");
    return {};
}

void corpo(Raccolta& r, const QString& base, const Corpo& c) {
    const QString doc = base + QStringLiteral("/DatiGenerali/DatiGeneraliDocumento/");
    r.richiesto(doc + QStringLiteral("TipoDocumento"), c.tipoDocumento);
    r.richiesto(doc + QStringLiteral("Divisa"), c.divisa);
    if (!c.data.isValid()) r.aggiungi(doc + QStringLiteral("Data"), QStringLiteral("campo obbligatorio vuoto"));
    r.richiesto(doc + QStringLiteral("Numero"), c.numero);
    static const QRegularExpression cifra(QStringLiteral("[0-9]"));
    // The digit check runs only on a non-blank number, since a blank one was already reported as
    // required.
    if (!c.numero.trimmed().isEmpty() && !cifra.match(c.numero).hasMatch())
        r.aggiungi(doc + QStringLiteral("Numero"),
                   QStringLiteral("«%1» non contiene cifre: il numero del documento ne vuole almeno una").arg(citato(c.numero)));
    for (qsizetype i = 0; i < c.causali.size(); ++i)
        r.testo(doc + indice(QStringLiteral("Causale"), i, c.causali.size()), c.causali[i]);
    if (c.trasporto) r.testo(base + QStringLiteral("/DatiGenerali/DatiTrasporto/DatiAnagraficiVettore/Anagrafica/Denominazione"),
                             c.trasporto->denominazioneVettore);

    const QString beni = base + QStringLiteral("/DatiBeniServizi");
    // A body without lines is reported at DatiBeniServizi with the shared text.
    if (c.linee.isEmpty()) r.aggiungi(beni, kNessunaMovimentazione);
    for (qsizetype i = 0; i < c.linee.size(); ++i) {
        const Linea& l = c.linee[i];
        const QString riga = beni + QLatin1Char('/') + indice(QStringLiteral("DettaglioLinee"), i, c.linee.size());
        r.richiesto(riga + QStringLiteral("/Descrizione"), l.descrizione);
        const Importo atteso = totaleLineaEsatto(l);
        const Importo scarto = l.prezzoTotale - atteso;
        // The check allows one cent either way against the unrounded expected total. For example,
        // quantity 3 at 0.3333 expects 0.9999; a written 1.00 differs by 0.0001 and passes.
        if (scarto > Importo::daCentesimi(1) || scarto < Importo::daCentesimi(-1))
            r.aggiungi(riga + QStringLiteral("/PrezzoTotale"),
                       QStringLiteral("%1 non è quantità × prezzo unitario%2 (%3)")
                           .arg(numeroPerFile(l.prezzoTotale), l.sconti.isEmpty() ? QString() : QStringLiteral(" scontato"),
                                numeroPerFile(atteso.arrotondatoAlCentesimo())));
        natura(r, riga, l.aliquota, l.natura);
    }
    for (qsizetype i = 0; i < c.riepiloghi.size(); ++i) {
        const Riepilogo& s = c.riepiloghi[i];
        const QString riga = beni + QLatin1Char('/') + indice(QStringLiteral("DatiRiepilogo"), i, c.riepiloghi.size());
        // The check is against the unrounded tax. For example, 100.00 at 22 expects 22.0000, so
        // 22.01 passes and 22.02 is reported.
        const Importo scarto = s.imposta - quotaAliquota(s.imponibile, s.aliquota);
        if (scarto > Importo::daCentesimi(1) || scarto < Importo::daCentesimi(-1))
            r.aggiungi(riga + QStringLiteral("/Imposta"),
                       QStringLiteral("%1 non è imponibile × aliquota (%2)")
                           .arg(numeroPerFile(s.imposta),
                                numeroPerFile(quotaAliquota(s.imponibile, s.aliquota).arrotondatoAlCentesimo())));
        natura(r, riga, s.aliquota, s.natura);
        const Importo righe = sommaDelleRighe(c, s);
        const Importo differenza = s.imponibile - righe;
        // The taxable may differ from its lines, contributions and declared rounding by up to one
        // euro either way, bounds included.
        if (differenza > kTolleranzaImponibile || differenza < -kTolleranzaImponibile)
            r.aggiungi(riga + QStringLiteral("/ImponibileImporto"),
                       QStringLiteral("%1 non corrisponde alla somma delle righe con aliquota %2%3 (%4, tolleranza 1 euro)")
                           .arg(numeroPerFile(s.imponibile), numeroPerFile(s.aliquota),
                                s.natura.isEmpty() ? QString() : QLatin1Char(' ') + s.natura, numeroPerFile(righe)));
        // Any nature starting with N6 is treated as reverse charge, whatever its detail digit.
        if (s.natura.startsWith(QStringLiteral("N6")) && s.esigibilita == QStringLiteral("S"))
            r.aggiungi(riga + QStringLiteral("/EsigibilitaIVA"),
                       QStringLiteral("un'inversione contabile (Natura %1) non ammette la scissione dei pagamenti")
                           .arg(citato(s.natura)));
    }
    for (qsizetype i = 0; i < c.linee.size(); ++i) {
        const Linea& l = c.linee[i];
        // Lines and summaries are matched on both rate and nature, the same key ricalcola groups
        // by. A body whose summaries were not rebuilt after its lines changed is caught here.
        const bool riepilogata = std::any_of(c.riepiloghi.begin(), c.riepiloghi.end(), [&](const Riepilogo& s) {
            return s.aliquota == l.aliquota && s.natura == l.natura;
        });
        if (!riepilogata)
            r.aggiungi(beni + QLatin1Char('/') + indice(QStringLiteral("DettaglioLinee"), i, c.linee.size()) +
                           QStringLiteral("/AliquotaIVA"),
                       QStringLiteral("manca il riepilogo per l'aliquota %1%2")
                           .arg(numeroPerFile(l.aliquota), l.natura.isEmpty() ? QString() : QLatin1Char(' ') + l.natura));
    }
    if (c.pagamento) {
        const QString pag = base + QStringLiteral("/DatiPagamento/DettaglioPagamento/IBAN");
        // The IBAN is checked only when one is given, and only when a payment block exists.
        if (!c.pagamento->iban.isEmpty() && !ibanValido(c.pagamento->iban))
            r.aggiungi(pag, QStringLiteral("IBAN «%1» non valido (cifre di controllo errate)").arg(citato(c.pagamento->iban)));
    }
}

}  // namespace

QString citato(const QString& valore) {
    constexpr qsizetype kMassimo = 40;
    // Values of up to 40 UTF-16 units are quoted whole. Longer ones are cut, and the message gives
    // the full length in units.
    if (valore.size() <= kMassimo) return valore;
    // a pair of surrogates stays whole
    const qsizetype taglio = valore[kMassimo - 1].isHighSurrogate() ? kMassimo - 1 : kMassimo;
    return valore.left(taglio) + QStringLiteral("… (%1 caratteri)").arg(valore.size());
}

bool naturaAmmessa(const QString& natura) {
    // The pattern is anchored: the generic "N2" and an unlisted detail such as "N2.3" both fail.
    static const QRegularExpression ammesse(QStringLiteral("^(N1|N2\\.[12]|N3\\.[1-6]|N4|N5|N6\\.[1-9]|N7)$"));
    return ammesse.match(natura).hasMatch();
}

QList<Rilievo> controllaFattura(const Fattura& f) {
    Raccolta r;
    const QString trasm = QStringLiteral("FatturaElettronicaHeader/DatiTrasmissione/");
    r.richiesto(trasm + QStringLiteral("IdTrasmittente/IdPaese"), f.trasmittente.paese);
    r.richiesto(trasm + QStringLiteral("IdTrasmittente/IdCodice"), f.trasmittente.codice);
    r.richiesto(trasm + QStringLiteral("ProgressivoInvio"), f.progressivoInvio);
    // The root version and the transmission format are compared only when both are set.
    if (!f.versione.isEmpty() && !f.formatoTrasmissione.isEmpty() && f.versione != f.formatoTrasmissione)
        r.aggiungi(trasm + QStringLiteral("FormatoTrasmissione"),
                   QStringLiteral("«%1» non corrisponde all'attributo versione «%2» della radice")
                       .arg(citato(f.formatoTrasmissione), citato(f.versione)));
    // The pattern is anchored and counts exactly seven upper-case letters or digits; surrounding
    // spaces fail.
    static const QRegularExpression codice(QStringLiteral("^[A-Z0-9]{7}$"));
    if (!codice.match(f.codiceDestinatario).hasMatch())
        r.aggiungi(trasm + QStringLiteral("CodiceDestinatario"),
                   QStringLiteral("«%1» non è un codice di 7 caratteri (lettere maiuscole e cifre)")
                       .arg(citato(f.codiceDestinatario)));
    // A PEC address is accepted only alongside the code the condition names.
    if (!f.pecDestinatario.isEmpty() && f.codiceDestinatario != QStringLiteral("0000000"))
        r.aggiungi(trasm + QStringLiteral("PECDestinatario"),
                   QStringLiteral("la PEC si indica solo con il codice destinatario 0000000"));
    soggetto(r, QStringLiteral("FatturaElettronicaHeader/CedentePrestatore"), f.cedente, true);
    soggetto(r, QStringLiteral("FatturaElettronicaHeader/CessionarioCommittente"), f.cessionario, false);
    const auto diversi = std::find_if(f.corpi.begin(), f.corpi.end(),
                                      [](const Corpo& c) { return vuoleSoggettiDiversi(c.tipoDocumento); });
    // Reported at most once, naming the first body whose type wants distinct subjects. The path
    // ends in whichever identifier matched.
    if (const QString uguale = stessoSoggetto(f.cedente, f.cessionario); diversi != f.corpi.end() && !uguale.isEmpty())
        r.aggiungi(QStringLiteral("FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/") + uguale,
                   QStringLiteral("il cliente è il cedente stesso: il tipo di documento %1 vuole due soggetti diversi")
                       .arg(citato(diversi->tipoDocumento)));
    // Without bodies, only header and subject findings can appear besides this one.
    if (f.corpi.isEmpty()) r.aggiungi(QStringLiteral("FatturaElettronicaBody"), QStringLiteral("manca il corpo della fattura"));
    for (qsizetype i = 0; i < f.corpi.size(); ++i)
        corpo(r, indice(QStringLiteral("FatturaElettronicaBody"), i, f.corpi.size()), f.corpi[i]);
    // The findings come back in the order the checks ran; the list is empty when nothing was
    // found.
    return r.m_rilievi;
}

}  // namespace fatturapa
