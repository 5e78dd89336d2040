/*
 * Builds the FatturaPA XML bytes for a Fattura by walking its header and then each body in schema
 * order, handing every element to one Scrittore that accumulates indented lines. scriviFattura
 * writes the declaration and the root, then the transmission data, then the two parties through
 * soggetto, then one FatturaElettronicaBody per Corpo through corpo. The helpers only append, so
 * the order of their calls is the order of the elements in the file. Each apri needs a chiudi with
 * the same name, because the Scrittore's depth counter is the only nesting state it keeps and it
 * checks nothing.
 */
#include "fatturapa/scrittura_fattura.h"

#include "fatturapa/conti_fattura.h"

#include <cstdlib>

namespace fatturapa {

namespace {

// Holds the whole document as text, one element per line; m_livello counts open elements and sets
// the indentation at two spaces per level, so one unmatched apri or chiudi shifts every later
// line.
class Scrittore {
  public:
    void apri(const char* nome) {
        // Names are written unescaped, so only plain element names may be passed; values go
        // through obbligatorio, which escapes them.
        riga(QStringLiteral("<%1>").arg(QLatin1String(nome)));
        ++m_livello;
    }
    void chiudi(const char* nome) {
        // The counter drops before the line is written, so the closing tag sits at the same depth
        // as its opening tag.
        --m_livello;
        riga(QStringLiteral("</%1>").arg(QLatin1String(nome)));
    }
    // required elements are written even when empty, so that the schema names them
    void obbligatorio(const char* nome, const QString& valore) {
        // The value is escaped for XML, so a denominazione of A & B is written as A &amp; B.
        riga(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), valore.toHtmlEscaped()));
    }
    void facoltativo(const char* nome, const QString& valore) {
        // An empty value writes nothing, so an absent field and an empty one look the same in the
        // file.
        if (!valore.isEmpty()) obbligatorio(nome, valore);
    }
    void riga(const QString& testo) {
        // At depth 3 a line starts with six spaces and ends with CR LF.
        m_testo += QString(2 * m_livello, QLatin1Char(' ')) + testo + QStringLiteral("\r\n");
    }
    QByteArray byte() const { return m_testo.toUtf8(); }

  private:
    QString m_testo;
    int m_livello = 0;
};

// A date that is absent and one that is invalid both give an empty string; facoltativo then drops
// the element, while obbligatorio writes it empty.
QString data(const std::optional<QDate>& d) {
    return d && d->isValid() ? d->toString(Qt::ISODate) : QString();
}

void idFiscale(Scrittore& s, const IdFiscale& id) {
    s.apri("IdFiscaleIVA");
    s.obbligatorio("IdPaese", id.paese);
    s.obbligatorio("IdCodice", id.codice);
    s.chiudi("IdFiscaleIVA");
}

void sede(Scrittore& s, const Sede& sede) {
    s.apri("Sede");
    s.obbligatorio("Indirizzo", sede.indirizzo);
    s.obbligatorio("CAP", sede.cap);
    s.obbligatorio("Comune", sede.comune);
    s.facoltativo("Provincia", sede.provincia);
    s.obbligatorio("Nazione", sede.nazione);
    s.chiudi("Sede");
}

// cedente selects the seller's rules: its IdFiscaleIVA is written even when empty and
// RegimeFiscale is added, while the buyer's VAT id appears only when it is not vuoto().
void soggetto(Scrittore& s, const char* nome, const Soggetto& sog, bool cedente) {
    s.apri(nome);
    s.apri("DatiAnagrafici");
    if (cedente || !sog.idIva.vuoto()) idFiscale(s, sog.idIva);
    s.facoltativo("CodiceFiscale", sog.codiceFiscale);
    s.apri("Anagrafica");
    // Nome and Cognome are used only when there is no denominazione and at least one of them is
    // set; otherwise Denominazione is written, empty if all three are, so Anagrafica never lacks a
    // child.
    if (sog.denominazione.isEmpty() && !(sog.nome.isEmpty() && sog.cognome.isEmpty())) {
        s.obbligatorio("Nome", sog.nome);
        s.obbligatorio("Cognome", sog.cognome);
    } else {
        s.obbligatorio("Denominazione", sog.denominazione);
    }
    s.chiudi("Anagrafica");
    if (cedente) s.obbligatorio("RegimeFiscale", sog.regimeFiscale);
    s.chiudi("DatiAnagrafici");
    sede(s, sog.sede);
    s.chiudi(nome);
}

// Used for both DatiOrdineAcquisto and DatiContratto; IdDocumento is the one element written in
// every case.
void riferimento(Scrittore& s, const char* nome, const RiferimentoDocumento& r) {
    s.apri(nome);
    s.facoltativo("RiferimentoNumeroLinea", r.riferimentoNumeroLinea);
    s.obbligatorio("IdDocumento", r.idDocumento);
    s.facoltativo("Data", data(r.data));
    s.facoltativo("NumItem", r.numItem);
    s.facoltativo("CodiceCUP", r.codiceCup);
    s.facoltativo("CodiceCIG", r.codiceCig);
    s.chiudi(nome);
}

// the offset the moment has where it was taken (Rome's: +01:00 in winter, +02:00 in summer)
QString momentoConScostamento(const QDateTime& m) {
    // The sign comes from the signed seconds and the digits from their absolute value, so 7200 s
    // gives minuti 120 and +02:00, and -16200 s gives minuti 270 and -04:30.
    const int secondi = m.offsetFromUtc();
    const int minuti = std::abs(secondi) / 60;
    return m.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("%1%2:%3")
               .arg(secondi < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minuti / 60, 2, 10, QLatin1Char('0'))
               .arg(minuti % 60, 2, 10, QLatin1Char('0'));
}

// Every list field is written in the order it is held, and the order of the calls follows the
// schema's sequences, so moving a call moves the element in the file.
void corpo(Scrittore& s, const Corpo& c) {
    s.apri("FatturaElettronicaBody");
    s.apri("DatiGenerali");
    s.apri("DatiGeneraliDocumento");
    s.obbligatorio("TipoDocumento", c.tipoDocumento);
    s.obbligatorio("Divisa", c.divisa);
    s.obbligatorio("Data", data(c.data));
    s.obbligatorio("Numero", c.numero);
    if (c.bollo) {
        s.apri("DatiBollo");
        // BolloVirtuale is always SI once a Bollo is present; ImportoBollo is added only when the
        // amount is known.
        s.obbligatorio("BolloVirtuale", QStringLiteral("SI"));
        if (c.bollo->importo) s.obbligatorio("ImportoBollo", numeroPerFile(*c.bollo->importo));
        s.chiudi("DatiBollo");
    }
    // Each reason becomes its own Causale element, and empty ones are skipped.
    for (const QString& causale : c.causali) s.facoltativo("Causale", causale);
    s.chiudi("DatiGeneraliDocumento");
    if (c.ordine) riferimento(s, "DatiOrdineAcquisto", *c.ordine);
    if (c.contratto) riferimento(s, "DatiContratto", *c.contratto);
    if (c.trasporto) {
        s.apri("DatiTrasporto");
        s.apri("DatiAnagraficiVettore");
        idFiscale(s, c.trasporto->idIvaVettore);
        s.apri("Anagrafica");
        s.obbligatorio("Denominazione", c.trasporto->denominazioneVettore);
        s.chiudi("Anagrafica");
        s.chiudi("DatiAnagraficiVettore");
        // Written with the moment's own UTC offset, which the schema's date-time needs.
        if (c.trasporto->consegna) s.obbligatorio("DataOraConsegna", momentoConScostamento(*c.trasporto->consegna));
        s.chiudi("DatiTrasporto");
    }
    s.chiudi("DatiGenerali");
    s.apri("DatiBeniServizi");
    for (const Linea& l : c.linee) {
        s.apri("DettaglioLinee");
        // The line number is taken as stored; nothing here renumbers or checks the sequence.
        s.obbligatorio("NumeroLinea", QString::number(l.numero));
        s.obbligatorio("Descrizione", l.descrizione);
        if (l.quantita) s.obbligatorio("Quantita", numeroPerFile(*l.quantita));
        s.obbligatorio("PrezzoUnitario", numeroPerFile(l.prezzoUnitario));
        for (const ScontoMaggiorazione& x : l.sconti) {
            s.apri("ScontoMaggiorazione");
            s.obbligatorio("Tipo", x.tipo);
            if (x.percentuale) s.obbligatorio("Percentuale", numeroPerFile(*x.percentuale));
            if (x.importo) s.obbligatorio("Importo", numeroPerFile(*x.importo));
            s.chiudi("ScontoMaggiorazione");
        }
        s.obbligatorio("PrezzoTotale", numeroPerFile(l.prezzoTotale));
        s.obbligatorio("AliquotaIVA", numeroPerFile(l.aliquota));
        s.facoltativo("Natura", l.natura);
        s.chiudi("DettaglioLinee");
    }
    // One DatiRiepilogo per summary, after all the lines, because DatiBeniServizi lists the lines
    // first.
    for (const Riepilogo& r : c.riepiloghi) {
        s.apri("DatiRiepilogo");
        s.obbligatorio("AliquotaIVA", numeroPerFile(r.aliquota));
        s.facoltativo("Natura", r.natura);
        if (r.arrotondamento) s.obbligatorio("Arrotondamento", numeroPerFile(*r.arrotondamento));
        s.obbligatorio("ImponibileImporto", numeroPerFile(r.imponibile));
        s.obbligatorio("Imposta", numeroPerFile(r.imposta));
        s.facoltativo("EsigibilitaIVA", r.esigibilita);
        s.chiudi("DatiRiepilogo");
    }
    s.chiudi("DatiBeniServizi");
    // Only one DettaglioPagamento is ever written, built from the single Pagamento.
    if (c.pagamento) {
        const Pagamento& p = *c.pagamento;
        s.apri("DatiPagamento");
        s.obbligatorio("CondizioniPagamento", p.condizioni);
        s.apri("DettaglioPagamento");
        s.obbligatorio("ModalitaPagamento", p.modalita);
        s.facoltativo("DataScadenzaPagamento", data(p.scadenza));
        s.obbligatorio("ImportoPagamento", numeroPerFile(p.importo));
        s.facoltativo("IBAN", p.iban);
        s.chiudi("DettaglioPagamento");
        s.chiudi("DatiPagamento");
    }
    s.chiudi("FatturaElettronicaBody");
}

}  // namespace

// The versione attribute is escaped because it sits inside quotes; the namespaces and
// schemaLocation are fixed text given in namespace and location pairs.
QByteArray scriviFattura(const Fattura& f) {
    Scrittore s;
    s.riga(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    s.riga(QStringLiteral(
        "<p:FatturaElettronica versione=\"%1\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
        "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2 "
        "http://www.fatturapa.gov.it/export/fatturazione/sdi/fatturapa/v1.2/"
        "Schema_del_file_xml_FatturaPA_versione_1.2.xsd\">")
               .arg(f.versione.toHtmlEscaped()));
    // The root was opened with riga, so the depth is still 0 and the header and bodies start at
    // column 0.
    s.apri("FatturaElettronicaHeader");
    s.apri("DatiTrasmissione");
    s.apri("IdTrasmittente");
    s.obbligatorio("IdPaese", f.trasmittente.paese);
    s.obbligatorio("IdCodice", f.trasmittente.codice);
    s.chiudi("IdTrasmittente");
    s.obbligatorio("ProgressivoInvio", f.progressivoInvio);
    s.obbligatorio("FormatoTrasmissione", f.formatoTrasmissione);
    s.obbligatorio("CodiceDestinatario", f.codiceDestinatario);
    s.facoltativo("PECDestinatario", f.pecDestinatario);
    s.chiudi("DatiTrasmissione");
    soggetto(s, "CedentePrestatore", f.cedente, true);
    soggetto(s, "CessionarioCommittente", f.cessionario, false);
    s.chiudi("FatturaElettronicaHeader");
    for (const Corpo& c : f.corpi) corpo(s, c);
    // Closed with riga to match how the root was opened, leaving m_livello at 0 if the other calls
    // were balanced.
    s.riga(QStringLiteral("</p:FatturaElettronica>"));
    return s.byte();
}

}  // namespace fatturapa
