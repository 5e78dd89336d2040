/*
 * Reads, validates and checks invoice files. Every entry point starts with analizza, which refuses
 * oversized input and any DOCTYPE and returns an owned libxml2 document. leggiDoc walks that
 * document into a Fattura through Lettore and records unreadable numbers and dates as findings,
 * while validaDoc runs it against the built-in schema under a mutex. verificaFattura runs all of
 * these on one parse and then adds the findings of controllaFattura, leaving out those that lie
 * beside a value that could not be read. The schema is built once, on first use, with a temporary
 * entity loader that serves only the embedded signature schema.
 */
#include "fatturapa/verifica_fattura.h"

#include "fatturapa/conti_fattura.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace fatturapa {

namespace {

// the signature schema as the invoice schema imports it: by the name of the copy beside it
const char* const kFirma = "xmldsig-core-schema.xsd";
// leggiDoc accepts a root only in this namespace, whatever prefix it carries.
const char* const kNamespace = "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2";

// Reads from the Qt resource tree; a missing resource gives an empty array, not an error.
QByteArray risorsa(const char* nome) {
    QFile f(QStringLiteral(":/fatturapa/schemi/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// libxml2's messages quote the values they speak of: each is cut as ours are
QString conCitazioniBrevi(const QString& messaggio) {
    // Every single-quoted run is matched: the text between the quotes is replaced by its citato
    // form, while the quotes and the text between matches are copied unchanged, with da marking
    // where copying resumes.
    static const QRegularExpression citazione(QStringLiteral("'([^']*)'"));
    QString r;
    qsizetype da = 0;
    for (auto i = citazione.globalMatch(messaggio); i.hasNext();) {
        const auto m = i.next();
        r += messaggio.mid(da, m.capturedStart(1) - da) + citato(m.captured(1));
        da = m.capturedEnd(1);
    }
    return r + messaggio.mid(da);
}

// `byte` is what is known of the size: past the limit, exact or not
QString troppoGrande(qint64 byte) {
    const qint64 mega = kDimensioneMassima / (1024 * 1024);
    // Within 100 KiB past the limit the size may be only the limit plus the probe byte, so the
    // message says just "larger than"; beyond that it gives the size with one decimal and a comma,
    // so 7,340,032 bytes reads as 7,0 MB.
    const QString quanto =
        byte < kDimensioneMassima + 100 * 1024
            ? QStringLiteral("è più grande di %1 MB").arg(mega)
            : QStringLiteral("è di %1 MB").arg(QString::number(double(byte) / (1024 * 1024), 'f', 1)
                                                   .replace(QLatin1Char('.'), QLatin1Char(',')));
    return QStringLiteral("il file %1: il sistema di interscambio non accetta fatture oltre %2 MB").arg(quanto).arg(mega);
}

const QByteArray& schemaFirma() {
    // A function static: the resource is read once and the bytes stay alive for every later load.
    static const QByteArray b = risorsa("xmldsig-core-schema.xsd");
    return b;
}

// Only the signature schema the invoice schema imports is loaded, from the
// program's own copy; anything else (its DTD included) is refused, so nothing
// ever goes to the network or the disk.
xmlParserInputPtr caricaEntita(const char* url, const char*, xmlParserCtxtPtr ctxt) {
    // Only the exact name kFirma matches; the public identifier, the second parameter, is not
    // looked at.
    if (url && std::strcmp(url, kFirma) == 0)
        return xmlNewStringInputStream(ctxt, reinterpret_cast<const xmlChar*>(schemaFirma().constData()));
    return nullptr;
}

struct LiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;


// The size is checked before parsing, so oversized input never reaches libxml2; errore must point
// to a string, because it is written on each failure.
Doc analizza(const QByteArray& xml, QString* errore) {
    if (xml.size() > kDimensioneMassima) {
        *errore = troppoGrande(xml.size());
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    // The size fits in int because it is at most kDimensioneMassima; NOBLANKS drops
    // whitespace-only text nodes, and NOERROR and NOWARNING keep libxml2 quiet, so the error is
    // read from the context instead.
    Doc doc(xmlCtxtReadMemory(ctxt, xml.constData(), int(xml.size()), "fattura.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        *errore = e ? QStringLiteral("non è un XML leggibile (riga %1: %2)")
                          .arg(e->line)
                          .arg(conCitazioniBrevi(QString::fromUtf8(e->message).trimmed()))
                    : QStringLiteral("non è un XML leggibile");
    } else if (doc->intSubset || doc->extSubset) {
        // an invoice never has one; refusing it keeps entities out entirely
        *errore = QStringLiteral("dichiarazione DOCTYPE non ammessa in una fattura elettronica");
        doc.reset();
    }
    // Freed on both paths, after its last error has been read.
    xmlFreeParserCtxt(ctxt);
    return doc;
}

// Matches direct element children by local name only, without comparing namespaces; a null parent
// gives an empty list, so lookups can chain through absent elements.
QList<const xmlNode*> figli(const xmlNode* n, const char* nome) {
    QList<const xmlNode*> r;
    if (!n) return r;
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) r.append(c);
    return r;
}

// Only the first match counts; later duplicates are ignored.
const xmlNode* figlio(const xmlNode* n, const char* nome) {
    const auto r = figli(n, nome);
    return r.isEmpty() ? nullptr : r.first();
}

// xmlNodeGetContent joins all descendant text, so an element with children yields their text
// together; both ends are trimmed, and null gives empty.
QString testo(const xmlNode* n) {
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return s.trimmed();
}

// a path like "FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee[2]", as the findings name it
QString percorsoDi(const xmlNode* n) {
    xmlChar* p = xmlGetNodePath(n);
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(p));
    xmlFree(p);
    // Strips the root step, with or without a prefix or [1], so
    // /p:FatturaElettronica/FatturaElettronicaHeader becomes FatturaElettronicaHeader.
    static const QRegularExpression radice(QStringLiteral("^/[^/]*FatturaElettronica(\\[1\\])?/?"));
    s.remove(radice);
    return s;
}

// Turns the parsed tree into the document structures; numero, data and the delivery time add a
// finding for each value that is present but cannot be read, so rilievi names every value that was
// replaced by a default.
class Lettore {
  public:
    QList<Rilievo> rilievi;

    // Descends one child per name; once a step is missing, n stays null and the result is empty.
    QString t(const xmlNode* n, std::initializer_list<const char*> percorso) {
        for (const char* p : percorso) n = figlio(n, p);
        return testo(n);
    }
    // An absent element gives nullopt with no finding; a present one that numeroDaFile cannot read
    // gives nullopt with a finding.
    std::optional<Importo> numero(const xmlNode* n) {
        if (!n) return std::nullopt;
        const auto v = numeroDaFile(testo(n));
        if (!v) rilievi.append({percorsoDi(n), QStringLiteral("«%1» non è un numero leggibile").arg(citato(testo(n)))});
        return v;
    }
    std::optional<QDate> data(const xmlNode* n) {
        if (!n) return std::nullopt;
        const QDate d = QDate::fromString(testo(n), Qt::ISODate);
        if (!d.isValid()) rilievi.append({percorsoDi(n), QStringLiteral("«%1» non è una data").arg(citato(testo(n)))});
        // On failure the optional holds an invalid QDate rather than nullopt, so callers tell
        // absent from unreadable by has_value.
        return d;
    }
    IdFiscale idFiscale(const xmlNode* n) {
        return {t(n, {"IdPaese"}), t(n, {"IdCodice"})};
    }
    Soggetto soggetto(const xmlNode* n) {
        Soggetto s;
        const xmlNode* anag = figlio(n, "DatiAnagrafici");
        s.idIva = idFiscale(figlio(anag, "IdFiscaleIVA"));
        s.codiceFiscale = t(anag, {"CodiceFiscale"});
        s.denominazione = t(anag, {"Anagrafica", "Denominazione"});
        s.nome = t(anag, {"Anagrafica", "Nome"});
        s.cognome = t(anag, {"Anagrafica", "Cognome"});
        s.regimeFiscale = t(anag, {"RegimeFiscale"});
        const xmlNode* sede = figlio(n, "Sede");
        s.sede = {t(sede, {"Indirizzo"}), t(sede, {"CAP"}), t(sede, {"Comune"}), t(sede, {"Provincia"}),
                  t(sede, {"Nazione"})};
        return s;
    }
    RiferimentoDocumento riferimento(const xmlNode* n) {
        return {t(n, {"RiferimentoNumeroLinea"}), t(n, {"IdDocumento"}), data(figlio(n, "Data")), t(n, {"NumItem"}),
                t(n, {"CodiceCUP"}), t(n, {"CodiceCIG"})};
    }
    Corpo corpo(const xmlNode* n) {
        Corpo c;
        const xmlNode* gen = figlio(n, "DatiGenerali");
        const xmlNode* doc = figlio(gen, "DatiGeneraliDocumento");
        c.tipoDocumento = t(doc, {"TipoDocumento"});
        c.divisa = t(doc, {"Divisa"});
        // An absent date becomes an invalid QDate, the same value an unreadable one gives.
        c.data = data(figlio(doc, "Data")).value_or(QDate());
        c.numero = t(doc, {"Numero"});
        // DatiBollo present without ImportoBollo still yields a Bollo, with no amount.
        if (const xmlNode* b = figlio(doc, "DatiBollo")) c.bollo = Bollo{numero(figlio(b, "ImportoBollo"))};
        for (const xmlNode* x : figli(doc, "DatiCassaPrevidenziale"))
            c.contributiCassa.append({numero(figlio(x, "AliquotaIVA")).value_or(Importo()), t(x, {"Natura"}),
                                      numero(figlio(x, "ImportoContributoCassa")).value_or(Importo())});
        for (const xmlNode* x : figli(doc, "Causale")) c.causali.append(testo(x));
        if (const xmlNode* o = figlio(gen, "DatiOrdineAcquisto")) c.ordine = riferimento(o);
        if (const xmlNode* o = figlio(gen, "DatiContratto")) c.contratto = riferimento(o);
        if (const xmlNode* tr = figlio(gen, "DatiTrasporto")) {
            Trasporto x;
            const xmlNode* v = figlio(tr, "DatiAnagraficiVettore");
            x.idIvaVettore = idFiscale(figlio(v, "IdFiscaleIVA"));
            x.denominazioneVettore = t(v, {"Anagrafica", "Denominazione"});
            if (const xmlNode* m = figlio(tr, "DataOraConsegna")) {
                // An unreadable delivery time leaves consegna empty but keeps the rest of
                // Trasporto.
                const QDateTime d = QDateTime::fromString(testo(m), Qt::ISODateWithMs);
                if (d.isValid()) x.consegna = d;
                else rilievi.append({percorsoDi(m), QStringLiteral("«%1» non è una data e ora").arg(citato(testo(m)))});
            }
            c.trasporto = x;
        }
        const xmlNode* beni = figlio(n, "DatiBeniServizi");
        for (const xmlNode* d : figli(beni, "DettaglioLinee")) {
            Linea l;
            // toInt gives 0 for a missing or non-numeric NumeroLinea, and no finding is recorded.
            l.numero = t(d, {"NumeroLinea"}).toInt();
            l.descrizione = t(d, {"Descrizione"});
            l.quantita = numero(figlio(d, "Quantita"));
            // A missing or unreadable amount becomes a default Importo; only the unreadable case
            // leaves a finding.
            l.prezzoUnitario = numero(figlio(d, "PrezzoUnitario")).value_or(Importo());
            for (const xmlNode* x : figli(d, "ScontoMaggiorazione"))
                l.sconti.append({t(x, {"Tipo"}), numero(figlio(x, "Percentuale")), numero(figlio(x, "Importo"))});
            l.prezzoTotale = numero(figlio(d, "PrezzoTotale")).value_or(Importo());
            l.aliquota = numero(figlio(d, "AliquotaIVA")).value_or(Importo());
            l.natura = t(d, {"Natura"});
            c.linee.append(l);
        }
        for (const xmlNode* d : figli(beni, "DatiRiepilogo")) {
            Riepilogo r;
            r.aliquota = numero(figlio(d, "AliquotaIVA")).value_or(Importo());
            r.natura = t(d, {"Natura"});
            r.arrotondamento = numero(figlio(d, "Arrotondamento"));
            r.imponibile = numero(figlio(d, "ImponibileImporto")).value_or(Importo());
            r.imposta = numero(figlio(d, "Imposta")).value_or(Importo());
            r.esigibilita = t(d, {"EsigibilitaIVA"});
            c.riepiloghi.append(r);
        }
        if (const xmlNode* p = figlio(n, "DatiPagamento")) {
            Pagamento x;
            x.condizioni = t(p, {"CondizioniPagamento"});
            const xmlNode* det = figlio(p, "DettaglioPagamento");
            x.modalita = t(det, {"ModalitaPagamento"});
            x.scadenza = data(figlio(det, "DataScadenzaPagamento"));
            x.importo = numero(figlio(det, "ImportoPagamento")).value_or(Importo());
            x.iban = t(det, {"IBAN"});
            c.pagamento = x;
        }
        return c;
    }
};

// errore is set only when the root is wrong; otherwise fattura is filled even if some values could
// not be read.
Lettura leggiDoc(const xmlDoc* doc) {
    Lettura r;
    const xmlNode* radice = xmlDocGetRootElement(doc);
    // Checked by local name and namespace URI, so any prefix, or none, is accepted.
    if (!radice || std::strcmp(reinterpret_cast<const char*>(radice->name), "FatturaElettronica") != 0 || !radice->ns ||
        std::strcmp(reinterpret_cast<const char*>(radice->ns->href), kNamespace) != 0) {
        r.errore = QStringLiteral("non è una fattura elettronica FatturaPA 1.2");
        return r;
    }
    Lettore l;
    Fattura f;
    xmlChar* versione = xmlGetProp(radice, reinterpret_cast<const xmlChar*>("versione"));
    // A missing attribute gives a null pointer, which reads as an empty string.
    f.versione = QString::fromUtf8(reinterpret_cast<const char*>(versione)).trimmed();
    xmlFree(versione);
    const xmlNode* testata = figlio(radice, "FatturaElettronicaHeader");
    const xmlNode* trasm = figlio(testata, "DatiTrasmissione");
    f.trasmittente = l.idFiscale(figlio(trasm, "IdTrasmittente"));
    f.progressivoInvio = l.t(trasm, {"ProgressivoInvio"});
    f.formatoTrasmissione = l.t(trasm, {"FormatoTrasmissione"});
    f.codiceDestinatario = l.t(trasm, {"CodiceDestinatario"});
    f.pecDestinatario = l.t(trasm, {"PECDestinatario"});
    f.cedente = l.soggetto(figlio(testata, "CedentePrestatore"));
    f.cessionario = l.soggetto(figlio(testata, "CessionarioCommittente"));
    // Every body is read, in document order.
    for (const xmlNode* c : figli(radice, "FatturaElettronicaBody")) f.corpi.append(l.corpo(c));
    r.fattura = f;
    r.rilievi = l.rilievi;
    return r;
}

// libxml2's findings, said in Italian with the element's path
QString messaggioSchema(const xmlError* e) {
    const QString originale = QString::fromUtf8(e->message).trimmed();
    // The node's full trimmed text, used to tell an empty element from a malformed one.
    const QString intero = e->node ? testo(static_cast<const xmlNode*>(e->node)) : QString();
    const QString valore = citato(intero);
    // Captures the list in libxml2's "Expected is ( A, B )" wording, with or without "one of".
    static const QRegularExpression atteso(QStringLiteral("Expected is (?:one of )?\\( ([^)]*) \\)"));
    const auto m = atteso.match(originale);
    const QString attesi = m.hasMatch() ? m.captured(1) : QString();
    switch (e->code) {
        case XML_SCHEMAV_CVC_PATTERN_VALID:
        case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
        case XML_SCHEMAV_CVC_LENGTH_VALID:
        case XML_SCHEMAV_CVC_MINLENGTH_VALID:
        case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
            // Any facet or type failure on an empty element is reported as an empty required
            // field, whichever facet failed.
            if (intero.isEmpty()) return QStringLiteral("campo obbligatorio vuoto");
            if (e->code == XML_SCHEMAV_CVC_MAXLENGTH_VALID)
                return QStringLiteral("testo troppo lungo (%1 caratteri)").arg(intero.size());
            return QStringLiteral("valore «%1» non nel formato ammesso").arg(valore);
        case XML_SCHEMAV_CVC_ENUMERATION_VALID:
            return QStringLiteral("valore «%1» non tra quelli ammessi").arg(valore);
        case XML_SCHEMAV_ELEMENT_CONTENT:
            if (originale.contains(QStringLiteral("Missing child")))
                return QStringLiteral("manca l'elemento %1").arg(attesi);
            return attesi.isEmpty() ? QStringLiteral("elemento non previsto qui")
                                    : QStringLiteral("elemento non previsto qui (atteso: %1)").arg(attesi);
        default:
            return QStringLiteral("non conforme allo schema (%1)").arg(conCitazioniBrevi(originale));
    }
}

// Filled by raccogli during one schema parse or one validation run.
struct Raccolta {
    QList<Rilievo> rilievi;
    QList<int> codici;
};

void raccogli(void* dati, xmlErrorPtr e) {
    auto* r = static_cast<Raccolta*>(dati);
    // Warnings and anything below error level are dropped.
    if (!e || e->level < XML_ERR_ERROR) return;
    const QString percorso = e->node ? percorsoDi(static_cast<const xmlNode*>(e->node)) : QString();
    // a bad value gets a facet finding and then a type finding: one is enough
    if (e->code == XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1 && !r->rilievi.isEmpty() && r->rilievi.last().percorso == percorso)
        return;
    r->rilievi.append({percorso, messaggioSchema(e)});
}

// Parsed once per process on the first unico() call; if that fails, m_schema stays null and every
// later validation reports m_errore.
class Schema {
  public:
    static Schema& unico() {
        static Schema s;
        return s;
    }
    xmlSchemaPtr schema() const { return m_schema; }
    QString errore() const { return m_errore; }

  private:
    Schema() {
        const QByteArray principale = risorsa("Schema_VFPR12_v1.2.3.xsd");
        // libxml2's entity loader is process-wide, so caricaEntita is swapped in only while the
        // schema is parsed and the previous loader is restored right after.
        const xmlExternalEntityLoader precedente = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(caricaEntita);
        xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewMemParserCtxt(principale.constData(), int(principale.size()));
        Raccolta errori;
        xmlSchemaSetParserStructuredErrors(ctxt, raccogli, &errori);
        m_schema = xmlSchemaParse(ctxt);
        xmlSchemaFreeParserCtxt(ctxt);
        xmlSetExternalEntityLoader(precedente);
        // Only the first finding from the schema parse goes into the message.
        if (!m_schema)
            m_errore = QStringLiteral("schema FatturaPA interno non caricabile: %1")
                           .arg(errori.rilievi.isEmpty() ? QString() : errori.rilievi.first().messaggio);
    }
    xmlSchemaPtr m_schema = nullptr;
    QString m_errore;
};

QMutex& mutexSchema() {
    static QMutex m;
    return m;
}

QList<Rilievo> validaDoc(xmlDoc* doc) {
    // The lock is held for the whole run, including the first build of the schema, so validations
    // run one at a time.
    QMutexLocker blocco(&mutexSchema());
    Schema& s = Schema::unico();
    // A schema that could not be built comes back as a single finding with an empty path.
    if (!s.schema()) return {{QString(), s.errore()}};
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s.schema());
    Raccolta r;
    xmlSchemaSetValidStructuredErrors(v, raccogli, &r);
    // The return value is not used; every finding arrives through raccogli.
    xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    return r.rilievi;
}

// The exchange system wants the namespace and the schema's location as a pair.
QList<Rilievo> controllaSchemaLocation(const xmlDoc* doc) {
    const xmlNode* radice = xmlDocGetRootElement(doc);
    if (!radice) return {};
    xmlChar* v = xmlGetNsProp(radice, reinterpret_cast<const xmlChar*>("schemaLocation"),
                              reinterpret_cast<const xmlChar*>("http://www.w3.org/2001/XMLSchema-instance"));
    if (!v) return {};
    const QString valore = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    // An even number of whitespace-separated tokens passes: the value scriviFattura writes has
    // two, while a lone URI has one and gets the finding.
    if (valore.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size() % 2 == 0) return {};
    return {{QStringLiteral("@xsi:schemaLocation"),
             QStringLiteral("deve indicare coppie di namespace e posizione dello schema, non un solo URI")}};
}

}  // namespace

// errore must point to a string; it is written on each failure and left alone on success.
std::optional<QByteArray> leggiFileFattura(const QString& percorso, QString* errore) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        *errore = QStringLiteral("impossibile aprire il file (%1)").arg(file.errorString());
        return std::nullopt;
    }
    // one byte past the limit tells a larger file, whatever its size says (a device has none)
    QByteArray byte = file.read(kDimensioneMassima + 1);
    if (byte.size() > kDimensioneMassima) {
        *errore = troppoGrande(std::max<qint64>(file.size(), byte.size()));
        return std::nullopt;
    }
    // Checked after the size, so a file that is too large is reported as such even when the read
    // also failed.
    if (file.error() != QFileDevice::NoError) {
        *errore = QStringLiteral("impossibile leggere il file (%1)").arg(file.errorString());
        return std::nullopt;
    }
    return byte;
}

Lettura leggiFattura(const QByteArray& xml) {
    QString errore;
    const Doc doc = analizza(xml, &errore);
    // A parse failure becomes a Lettura with no fattura, the reason in errore and no findings.
    if (!doc) return Lettura{std::nullopt, errore, {}};
    return leggiDoc(doc.get());
}

QList<Rilievo> validaSchema(const QByteArray& xml) {
    QString errore;
    const Doc doc = analizza(xml, &errore);
    // A parse failure comes back as one finding with an empty path, not as a separate error.
    if (!doc) return {{QString(), errore}};
    return validaDoc(doc.get());
}

Verifica verificaFattura(const QByteArray& xml) {
    Verifica v;
    const Doc doc = analizza(xml, &v.errore);
    if (!doc) return v;
    // True once the bytes parsed, even if the root then turns out not to be an invoice.
    v.leggibile = true;
    v.rilievi = validaDoc(doc.get());
    v.rilievi += controllaSchemaLocation(doc.get());
    Lettura l = leggiDoc(doc.get());
    v.rilievi += l.rilievi;
    if (l.fattura) {
        // a value that could not be read would only bring false sums about its element's siblings
        QStringList illeggibili;
        // Each reading finding adds the path of its parent with a trailing slash, so one at
        // DettaglioLinee[2]/Quantita makes every check under DettaglioLinee[2]/ skipped.
        for (const Rilievo& r : l.rilievi) illeggibili << r.percorso.left(r.percorso.lastIndexOf(QLatin1Char('/')) + 1);
        for (const Rilievo& r : controllaFattura(*l.fattura)) {
            const bool daValoreIlleggibile = std::any_of(illeggibili.begin(), illeggibili.end(), [&](const QString& p) {
                return r.percorso.startsWith(p);
            });
            // Findings that equal one already listed are not added twice.
            if (!daValoreIlleggibile && !v.rilievi.contains(r)) v.rilievi.append(r);
        }
        v.fattura = std::move(l.fattura);
    } else if (v.rilievi.isEmpty()) {
        v.rilievi.append({QString(), l.errore});
    }
    return v;
}

}  // namespace fatturapa
