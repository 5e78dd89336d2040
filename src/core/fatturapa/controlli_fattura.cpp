#include "fatturapa/controlli_fattura.h"

#include "fatturapa/conti_fattura.h"
#include "fatturapa/testi_fattura.h"

#include <QRegularExpression>

namespace fatturapa {

namespace {

// the index is written only where several siblings share the name, as in the schema's findings
QString indice(const QString& nome, qsizetype i, qsizetype quanti) {
    return quanti > 1 ? QStringLiteral("%1[%2]").arg(nome).arg(i + 1) : nome;
}

class Raccolta {
  public:
    void aggiungi(const QString& percorso, const QString& messaggio) { m_rilievi.append({percorso, messaggio}); }
    void richiesto(const QString& percorso, const QString& valore) {
        if (valore.trimmed().isEmpty()) aggiungi(percorso, QStringLiteral("campo obbligatorio vuoto"));
        else testo(percorso, valore);
    }
    void testo(const QString& percorso, const QString& valore) {
        const QChar c = primoFuoriLatin1(valore);
        if (!c.isNull())
            aggiungi(percorso, QStringLiteral("il carattere «%1» non è ammesso (solo testo Latin-1)")
                                   .arg(c.isHighSurrogate() ? valore.mid(valore.indexOf(c), 2) : QString(c)));
    }
    QList<Rilievo> m_rilievi;
};

void soggetto(Raccolta& r, const QString& base, const Soggetto& s, bool cedente) {
    const QString anag = base + QStringLiteral("/DatiAnagrafici");
    if (cedente || !s.idIva.vuoto()) {
        r.richiesto(anag + QStringLiteral("/IdFiscaleIVA/IdPaese"), s.idIva.paese);
        r.richiesto(anag + QStringLiteral("/IdFiscaleIVA/IdCodice"), s.idIva.codice);
    }
    r.testo(anag + QStringLiteral("/CodiceFiscale"), s.codiceFiscale);
    if (!cedente && s.idIva.codice.trimmed().isEmpty() && s.codiceFiscale.trimmed().isEmpty())
        r.aggiungi(anag, QStringLiteral("il cliente non ha né partita IVA né codice fiscale"));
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
    if (aliquota.zero() && natura.isEmpty())
        r.aggiungi(base + QStringLiteral("/Natura"), QStringLiteral("aliquota 0 senza Natura"));
    else if (!aliquota.zero() && !natura.isEmpty())
        r.aggiungi(base + QStringLiteral("/Natura"), QStringLiteral("Natura indicata con un'aliquota diversa da 0"));
    else if (!natura.isEmpty() && !naturaAmmessa(natura))
        r.aggiungi(base + QStringLiteral("/Natura"),
                   QStringLiteral("Natura «%1» non ammessa (usare un codice di dettaglio, es. N2.1)").arg(natura));
}

void corpo(Raccolta& r, const QString& base, const Corpo& c) {
    const QString doc = base + QStringLiteral("/DatiGenerali/DatiGeneraliDocumento/");
    r.richiesto(doc + QStringLiteral("TipoDocumento"), c.tipoDocumento);
    r.richiesto(doc + QStringLiteral("Divisa"), c.divisa);
    if (!c.data.isValid()) r.aggiungi(doc + QStringLiteral("Data"), QStringLiteral("campo obbligatorio vuoto"));
    r.richiesto(doc + QStringLiteral("Numero"), c.numero);
    for (qsizetype i = 0; i < c.causali.size(); ++i)
        r.testo(doc + indice(QStringLiteral("Causale"), i, c.causali.size()), c.causali[i]);
    if (c.trasporto) r.testo(base + QStringLiteral("/DatiGenerali/DatiTrasporto/DatiAnagraficiVettore/Anagrafica/Denominazione"),
                             c.trasporto->denominazioneVettore);

    const QString beni = base + QStringLiteral("/DatiBeniServizi");
    if (c.linee.isEmpty()) r.aggiungi(beni, kNessunaMovimentazione);
    for (qsizetype i = 0; i < c.linee.size(); ++i) {
        const Linea& l = c.linee[i];
        const QString riga = beni + QLatin1Char('/') + indice(QStringLiteral("DettaglioLinee"), i, c.linee.size());
        r.richiesto(riga + QStringLiteral("/Descrizione"), l.descrizione);
        const Importo atteso = totaleLineaEsatto(l);
        const Importo scarto = l.prezzoTotale - atteso;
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
        const Importo scarto = s.imposta - quotaAliquota(s.imponibile, s.aliquota);
        if (scarto > Importo::daCentesimi(1) || scarto < Importo::daCentesimi(-1))
            r.aggiungi(riga + QStringLiteral("/Imposta"),
                       QStringLiteral("%1 non è imponibile × aliquota (%2)")
                           .arg(numeroPerFile(s.imposta),
                                numeroPerFile(quotaAliquota(s.imponibile, s.aliquota).arrotondatoAlCentesimo())));
        natura(r, riga, s.aliquota, s.natura);
    }
    for (qsizetype i = 0; i < c.linee.size(); ++i) {
        const Linea& l = c.linee[i];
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
        if (!c.pagamento->iban.isEmpty() && !ibanValido(c.pagamento->iban))
            r.aggiungi(pag, QStringLiteral("IBAN «%1» non valido (cifre di controllo errate)").arg(c.pagamento->iban));
    }
}

}  // namespace

bool naturaAmmessa(const QString& natura) {
    static const QRegularExpression ammesse(QStringLiteral("^(N1|N2\\.[12]|N3\\.[1-6]|N4|N5|N6\\.[1-9]|N7)$"));
    return ammesse.match(natura).hasMatch();
}

QList<Rilievo> controllaFattura(const Fattura& f) {
    Raccolta r;
    const QString trasm = QStringLiteral("FatturaElettronicaHeader/DatiTrasmissione/");
    r.richiesto(trasm + QStringLiteral("IdTrasmittente/IdPaese"), f.trasmittente.paese);
    r.richiesto(trasm + QStringLiteral("IdTrasmittente/IdCodice"), f.trasmittente.codice);
    r.richiesto(trasm + QStringLiteral("ProgressivoInvio"), f.progressivoInvio);
    static const QRegularExpression codice(QStringLiteral("^[A-Z0-9]{7}$"));
    if (!codice.match(f.codiceDestinatario).hasMatch())
        r.aggiungi(trasm + QStringLiteral("CodiceDestinatario"),
                   QStringLiteral("«%1» non è un codice di 7 caratteri (lettere maiuscole e cifre)").arg(f.codiceDestinatario));
    if (!f.pecDestinatario.isEmpty() && f.codiceDestinatario != QStringLiteral("0000000"))
        r.aggiungi(trasm + QStringLiteral("PECDestinatario"),
                   QStringLiteral("la PEC si indica solo con il codice destinatario 0000000"));
    soggetto(r, QStringLiteral("FatturaElettronicaHeader/CedentePrestatore"), f.cedente, true);
    soggetto(r, QStringLiteral("FatturaElettronicaHeader/CessionarioCommittente"), f.cessionario, false);
    if (f.corpi.isEmpty()) r.aggiungi(QStringLiteral("FatturaElettronicaBody"), QStringLiteral("manca il corpo della fattura"));
    for (qsizetype i = 0; i < f.corpi.size(); ++i)
        corpo(r, indice(QStringLiteral("FatturaElettronicaBody"), i, f.corpi.size()), f.corpi[i]);
    return r.m_rilievi;
}

}  // namespace fatturapa
