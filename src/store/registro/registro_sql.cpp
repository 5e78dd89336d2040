/*
 * Keeps the operations journal in Registro_Operazioni. Each appended entry gets a SHA-256 hash
 * over its length-prefixed fields and the previous entry's hash. When the connection holds the
 * journal secret, the entry also gets a keyed signature chained to the last signed entry. annota
 * writes entries; voci, operatori, esisteVoce, storniDelPeriodo and vociDiStorno read them. The
 * single Catena_Registro row holds the secret's check, the first signed entry and the last point
 * found sound. verificaCatena walks entries in id order, checking hash links, signatures and the
 * closing anchors kept in the cassa table, and can resume from the sound point when its seal
 * holds.
 */
#include "registro/registro_sql.h"

#include "archivio/sql.h"
#include "cash/cassa_sql.h"
#include "cash/firma_registro.h"
#include "registro/registro_scritture.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlQuery>

namespace registro_sql {
namespace {

// Column order matters: leggi reads these by index 0 to 13.
const QString kColonne = QStringLiteral(
    "ID_Registro, Momento, Postazione, Operatore, Azione, Oggetto, Prima, Dopo, Motivo, ID_Cassa, Importo, "
    "Hash_Precedente, Hash, Firma");

// One row per action: the text stored in the Azione column, and whether closings count it as a
// void or override.
struct NomeAzione {
    Azione azione;
    const char* nome;
    bool storno;
};

// The name text is what annota stores and what voci, esisteVoce and condizioneStorni compare
// against, so changing a name stops existing entries matching those queries; tutteLeAzioni follows
// this order.
constexpr NomeAzione kAzioni[] = {
    {Azione::UscitaAnnullata, "Uscita annullata", true},
    {Azione::ImportoModificato, "Importo modificato", true},
    {Azione::TipoPagamentoCambiato, "Tipo di pagamento cambiato", false},
    {Azione::SoggiornoEliminato, "Sosta eliminata", true},
    {Azione::GiornoEliminato, "Giornata eliminata", true},
    {Azione::StoricoEliminato, "Storico eliminato", false},
    {Azione::CassaAperta, "Cassa aperta", false},
    {Azione::CassaChiusa, "Cassa chiusa", false},
    {Azione::CassaRiaperta, "Cassa riaperta", false},
    {Azione::PagamentoAbbonamentoRegistrato, "Pagamento abbonamento registrato", false},
    {Azione::PagamentoAbbonamentoAnnullato, "Pagamento abbonamento annullato", true},
    {Azione::PagamentoAbbonamentoEliminato, "Pagamento abbonamento eliminato", true},
    {Azione::ExtraPagato, "Extra pagato", false},
    {Azione::ExtraNonPagato, "Extra non pagato", true},
    {Azione::ExtraEliminato, "Extra eliminato", true},
    {Azione::TesseraAddebitata, "Tessera addebitata", false},
    {Azione::TesseraRicaricata, "Tessera ricaricata", false},
    {Azione::TesseraDisattivata, "Tessera disattivata", false},
    {Azione::TesseraRiattivata, "Tessera riattivata", false},
    {Azione::TesseraEliminata, "Tessera eliminata", false},
    {Azione::NumeroFatturaRiservato, "Numero fattura riservato", false},
    {Azione::ExtraInserito, "Extra inserito", false},
    {Azione::AbbonamentoModificato, "Abbonamento modificato", false},
    {Azione::CassaContata, "Cassa contata", false},
    {Azione::MovimentoContanti, "Movimento di cassa", false},
    {Azione::ChiaveRegistroEsportata, "Chiave del registro esportata", false},
    {Azione::ChiaveRegistroImportata, "Chiave del registro importata", false},
    {Azione::AccessoAmministratore, "Accesso dell'amministratore", false},
    {Azione::AccessoAmministratoreFallito, "Accesso dell'amministratore fallito", false},
    {Azione::PrezziCambiati, "Prezzi cambiati", false},
    {Azione::ArchivioRipristinato, "Archivio ripristinato", false},
    {Azione::RegistroNonIntegro, "Registro non integro", false},
    {Azione::ConsensoAmministratoreNegato, "Consenso dell'amministratore negato", false},
};

// Linear search; an action with no row here falls back to the first row, taking its name and
// storno flag.
const NomeAzione& voceDi(Azione azione) {
    for (const NomeAzione& a : kAzioni)
        if (a.azione == azione) return a;
    return kAzioni[0];
}

// The content of an entry as hashed: every field with its length, so that no
// two different entries read the same; the previous entry's hash last.
QString impronta(const Voce& v) {
    // Fields are ordered as hashed; id, hash and firma are excluded, so the hash can be computed
    // before the INSERT assigns the id.
    const QStringList campi{v.quando,
                            v.postazione,
                            v.operatore,
                            v.azione,
                            v.oggetto,
                            v.prima,
                            v.dopo,
                            v.motivo,
                            QString::number(v.idCassa),
                            QString::number(v.importo.decimillesimi()),
                            v.hashPrecedente};
    QByteArray testo;
    for (const QString& c : campi) {
        const QByteArray utf8 = c.toUtf8();
        // Each field becomes "<UTF-8 byte count>:<bytes>", so "ab","c" gives "2:ab1:c" and
        // "a","bc" gives "1:a2:bc", never the same text.
        testo += QByteArray::number(utf8.size()) + ':' + utf8;
    }
    // Hex of the 32-byte digest is 64 ASCII characters, so Latin-1 converts it exactly.
    return QString::fromLatin1(QCryptographicHash::hash(testo, QCryptographicHash::Sha256).toHex());
}

// Indexes follow kColonne; the amount column holds the integer annota writes from decimillesimi().
Voce leggi(const QSqlQuery& q) {
    Voce v;
    v.id = q.value(0).toLongLong();
    v.quando = q.value(1).toString();
    v.postazione = q.value(2).toString();
    v.operatore = q.value(3).toString();
    v.azione = q.value(4).toString();
    v.oggetto = q.value(5).toString();
    v.prima = q.value(6).toString();
    v.dopo = q.value(7).toString();
    v.motivo = q.value(8).toString();
    v.idCassa = q.value(9).toLongLong();
    v.importo = Importo::daDecimi(q.value(10).toLongLong());
    v.hashPrecedente = q.value(11).toString();
    v.hash = q.value(12).toString();
    v.firma = q.value(13).toString();
    return v;
}

// The keyed link of the last signed entry up to `finoA`: a signed entry chains to
// it over any unsigned ones between, which its plain hash covers.
QString ultimaFirma(Database& archivio, std::optional<qint64> finoA = std::nullopt) {
    // With finoA, only entries up to that id are searched, so verificaCatena can resume mid-chain;
    // coalesce makes NULL and empty signatures count as unsigned alike.
    const QString dove = finoA ? QStringLiteral("ID_Registro <= ? AND ") : QString();
    return sql::valoreSingolo(archivio,
                              QStringLiteral("SELECT Firma FROM Registro_Operazioni WHERE %1"
                                             "coalesce(Firma, '') <> '' ORDER BY ID_Registro DESC LIMIT 1")
                                  .arg(dove),
                              finoA ? QVariantList{*finoA} : QVariantList{})
        .toString();
}

}  // namespace

bool nonFirmata(const Voce& v, const Catena& c) {
    // Entries before firmataDal are never reported, and an unkeyed archive (empty check) reports
    // none.
    return !c.controlloSegreto.isEmpty() && c.firmataDal > 0 && v.id >= c.firmataDal && v.firma.isEmpty();
}

NonFirmate vociNonFirmate(Database& archivio) {
    const Catena c = catena(archivio);
    NonFirmate n;
    // Unkeyed archive or no first signed entry: zero counts.
    if (c.controlloSegreto.isEmpty() || c.firmataDal <= 0) return n;
    QSqlQuery q =
        sql::esegui(archivio,
                    QStringLiteral("SELECT count(*), min(ID_Registro) FROM Registro_Operazioni WHERE "
                                   "ID_Registro >= ? AND coalesce(Firma, '') = ''"),
                    {c.firmataDal});
    if (q.next()) {
        n.numero = q.value(0).toLongLong();
        // min() is NULL when no entry matches, which toLongLong turns into 0.
        n.prima = q.value(1).toLongLong();
    }
    return n;
}

QString nome(Azione azione) {
    return QString::fromUtf8(voceDi(azione).nome);
}

const std::vector<Azione>& tutteLeAzioni() {
    // Built once on first call, in kAzioni order.
    static const std::vector<Azione> tutte = [] {
        std::vector<Azione> a;
        for (const NomeAzione& n : kAzioni) a.push_back(n.azione);
        return a;
    }();
    return tutte;
}

bool eStorno(Azione azione) {
    return voceDi(azione).storno;
}

// Must run inside the caller's transaction: on PostgreSQL the table lock is held until commit, so
// two desks cannot both read the same last hash and fork the chain.
void annota(Database& archivio, const Annotazione& a) {
    // one writer at a time: each entry chains to the one written last
    if (archivio.motore() == Motore::PostgreSQL)
        sql::esegui(archivio, QStringLiteral("LOCK TABLE Registro_Operazioni IN SHARE ROW EXCLUSIVE MODE"));
    Voce v;
    // to the second, with the zone: the same moment reads the same on every desk
    const QDateTime adesso = archivio.adesso();
    // Keeping the explicit offset makes ISODate append it: with an offset of 3600 seconds the text
    // ends in "+01:00".
    v.quando = adesso.toOffsetFromUtc(adesso.offsetFromUtc()).toString(Qt::ISODate);
    v.postazione = archivio.postazione();
    v.operatore = archivio.operatore();
    v.azione = nome(a.azione);
    v.oggetto = a.oggetto;
    v.prima = a.prima;
    v.dopo = a.dopo;
    v.motivo = a.motivo;
    // An explicit period wins; otherwise the open one; with none open the entry keeps period 0.
    if (a.idCassa) {
        v.idCassa = *a.idCassa;
    } else if (const auto aperto = cassa_sql::aperto(archivio)) {
        v.idCassa = aperto->id;
    }
    v.importo = a.importo;
    // An empty journal leaves hashPrecedente empty, which is what verificaCatena expects of the
    // first entry.
    QSqlQuery ultima = sql::esegui(
        archivio, QStringLiteral("SELECT Hash FROM Registro_Operazioni ORDER BY ID_Registro DESC LIMIT 1"));
    if (ultima.next()) v.hashPrecedente = ultima.value(0).toString();
    // Releases the result set before the next statements run on the same connection.
    ultima.finish();
    // The hash must be set before signing, since the signature covers it and the last signature
    // written.
    v.hash = impronta(v);
    // Without the secret the entry stays unsigned; on a keyed archive nonFirmata then reports it
    // instead of a break.
    if (!archivio.segretoRegistro().isEmpty())
        v.firma = firma_registro::firma(archivio.segretoRegistro(), v.hash, ultimaFirma(archivio));
    // ID_Registro is left to the database; the hash does not include it.
    sql::esegui(
        archivio,
        QStringLiteral("INSERT INTO Registro_Operazioni (Momento, Postazione, Operatore, Azione, Oggetto, "
                       "Prima, Dopo, Motivo, ID_Cassa, Importo, Hash_Precedente, Hash, Firma) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {v.quando, v.postazione, v.operatore, v.azione, v.oggetto, v.prima, v.dopo, v.motivo, v.idCassa,
         v.importo.decimillesimi(), v.hashPrecedente, v.hash, v.firma});
}

// Dates are compared as ISO text against Momento, which begins with the date. The end bound
// becomes "< next day", so any time on the last day still matches.
std::vector<Voce> voci(Database& archivio, const Filtro& f) {
    QStringList condizioni;
    QVariantList valori;
    if (f.dal.isValid()) {
        condizioni << QStringLiteral("Momento >= ?");
        valori << f.dal.toString(Qt::ISODate);
    }
    if (f.al.isValid()) {
        condizioni << QStringLiteral("Momento < ?");
        valori << f.al.addDays(1).toString(Qt::ISODate);
    }
    if (!f.operatore.isEmpty()) {
        condizioni << QStringLiteral("Operatore = ?");
        valori << f.operatore;
    }
    if (f.azione) {
        condizioni << QStringLiteral("Azione = ?");
        valori << nome(*f.azione);
    }
    // No conditions: every entry.
    const QString dove = condizioni.isEmpty()
                             ? QString()
                             : QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Registro_Operazioni%2 ORDER BY ID_Registro").arg(kColonne, dove),
        valori);
    std::vector<Voce> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

QStringList operatori(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT DISTINCT Operatore FROM Registro_Operazioni ORDER BY Operatore"));
    QStringList nomi;
    while (q.next()) nomi << q.value(0).toString();
    return nomi;
}

bool esisteVoce(Database& archivio, Azione azione, const QString& oggetto, const QString& dopo) {
    QSqlQuery q =
        sql::esegui(archivio,
                    QStringLiteral("SELECT 1 FROM Registro_Operazioni WHERE Azione = ? AND Oggetto = ? "
                                   "AND Dopo = ? LIMIT 1"),
                    {nome(azione), oggetto, dopo});
    // A row exists only on an exact match of all three columns.
    return q.next();
}

std::optional<Rottura> verifica(Database& archivio) {
    // A full walk: the sound point is ignored and every hash is recomputed.
    return verificaCatena(archivio, false).rottura;
}

Testa testa(Database& archivio) {
    Testa t;
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT ID_Registro, Hash, Firma FROM Registro_Operazioni ORDER BY ID_Registro DESC LIMIT 1"));
    // Empty journal: all zeros and empty strings.
    if (!q.next()) return t;
    t.ultima = q.value(0).toLongLong();
    t.impronta = q.value(1).toString();
    t.firma = q.value(2).toString();
    // Frees the first query before the count runs on the connection.
    q.finish();
    t.voci =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM Registro_Operazioni")).toLongLong();
    return t;
}

Catena catena(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio, QStringLiteral("SELECT Archivio, Controllo_Segreto, Firmata_Dal, "
                                 "Verificata_Fino, Verificata_Voci, Verificata_Impronta, Verificata_Sigillo "
                                 "FROM Catena_Registro"));
    Catena c;
    // No row: a default Catena, read as never keyed and never verified.
    if (!q.next()) return c;
    c.archivio = q.value(0).toString();
    c.controlloSegreto = q.value(1).toString();
    c.firmataDal = q.value(2).toLongLong();
    c.verificataFino = q.value(3).toLongLong();
    c.verificataVoci = q.value(4).toLongLong();
    c.verificataImpronta = q.value(5).toString();
    c.verificataSigillo = q.value(6).toString();
    return c;
}

void registraSegreto(Database& archivio, const QString& controllo) {
    // The first signed entry is the next one written: a highest id of 41 gives 42, and an empty
    // journal gives 1.
    const qint64 prossima =
        sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT coalesce(max(ID_Registro), 0) FROM Registro_Operazioni"))
            .toLongLong() +
        1;
    // The WHERE leaves a row that already holds a non-empty check unchanged.
    sql::esegui(archivio,
                QStringLiteral("UPDATE Catena_Registro SET Controllo_Segreto = ?, Firmata_Dal = ? WHERE "
                               "Controllo_Segreto = ? OR Controllo_Segreto IS NULL"),
                {controllo, prossima, QString()});
}

void segnaVerificata(Database& archivio, const Testa& testa, const QString& sigillo) {
    // No WHERE: every row of Catena_Registro is updated. verificaCatena accepts the seal only if
    // it equals firma_registro::sigillo over these three values.
    sql::esegui(archivio,
                QStringLiteral("UPDATE Catena_Registro SET Verificata_Fino = ?, Verificata_Voci = ?, "
                               "Verificata_Impronta = ?, Verificata_Sigillo = ?"),
                {testa.ultima, testa.voci, testa.impronta, sigillo});
}

bool firmaVerificabile(Database& archivio, const Catena& c) {
    // The secret is recognised by comparing its check with the stored one; an empty secret or
    // stored check gives false.
    return !c.controlloSegreto.isEmpty() && !archivio.segretoRegistro().isEmpty() &&
           firma_registro::controllo(archivio.segretoRegistro()) == c.controlloSegreto;
}

namespace {

// Where each closing left the journal.
struct AncoraDiCassa {
    // The closing's period; voci is the journal's length then, ultima its last entry id, impronta
    // that entry's hash.
    qint64 cassa = 0;
    qint64 voci = 0;
    qint64 ultima = 0;
    QString impronta;
    QString firma;
};

// Ordered by last entry so the walk can consume anchors in step. Example: closings ending at 10,
// 25 and 40 with dopo 30 return 25 and 40; with dopo 0 only anchors past 0 qualify.
std::vector<AncoraDiCassa> ancore(Database& archivio, qint64 dopo) {
    // those past `dopo`, and the latest one before it
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT ID_Cassa, Registro_Voci, Registro_Ultima, Registro_Impronta, Registro_Firma FROM "
            "cassa WHERE Registro_Voci > 0 AND (Registro_Ultima > ? OR Registro_Ultima = (SELECT "
            "max(Registro_Ultima) FROM cassa WHERE Registro_Voci > 0 AND Registro_Ultima <= ?)) "
            "ORDER BY Registro_Ultima, ID_Cassa"),
        {dopo, dopo});
    std::vector<AncoraDiCassa> righe;
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                         q.value(3).toString(), q.value(4).toString()});
    return righe;
}

// The entry a closing ended on is gone: the journal was cut there or before.
QString ultimaEliminata(const AncoraDiCassa& a) {
    return QStringLiteral("l'ultima voce registrata alla chiusura della cassa n. %1 è stata eliminata")
        .arg(a.cassa);
}

// Reports the expected count from the closing and the count found at that entry.
Rottura accorciato(const AncoraDiCassa& a, qint64 trovate) {
    return {a.ultima,
            QStringLiteral("alla chiusura della cassa n. %1 il registro aveva %2 voci fino a questa, ora "
                           "ne ha %3: voci eliminate")
                .arg(a.cassa)
                .arg(a.voci)
                .arg(trovate)};
}

}  // namespace

Verifica verificaCatena(Database& archivio, bool incrementale) {
    Verifica esito;
    const Catena c = catena(archivio);
    // Only when the secret matches the stored check are signatures and the seal checked; otherwise
    // hashes alone.
    const bool firmata = firmaVerificabile(archivio, c);
    esito.firmata = firmata;
    const QByteArray& segreto = archivio.segretoRegistro();

    // Starting from 0 with an empty previous hash checks the first entry's empty link.
    qint64 da = 0;
    QString hashPrecedente;
    QString firmaPrecedente;
    if (incrementale && c.verificataFino > 0) {
        // without the secret the point cannot be trusted to have been set by a check
        const bool sigilloValido =
            firmata ? c.verificataSigillo == firma_registro::sigillo(segreto, c.verificataFino,
                                                                     c.verificataVoci, c.verificataImpronta)
                    : c.controlloSegreto.isEmpty();
        if (sigilloValido) {
            QSqlQuery q = sql::esegui(
                archivio, QStringLiteral("SELECT Hash, Firma FROM Registro_Operazioni WHERE ID_Registro = ?"),
                {c.verificataFino});
            if (!q.next()) {
                esito.rottura =
                    Rottura{c.verificataFino, QStringLiteral("la voce, già verificata, è stata eliminata")};
                return esito;
            }
            // The sound point's entry must still carry the hash recorded with the seal.
            if (q.value(0).toString() != c.verificataImpronta) {
                esito.rottura =
                    Rottura{c.verificataFino, QStringLiteral("la voce, già verificata, è stata cambiata")};
                return esito;
            }
            da = c.verificataFino;
            hashPrecedente = q.value(0).toString();
            q.finish();
            // The next signed entry's link chains to the last signature at or before the point.
            if (firmata) firmaPrecedente = ultimaFirma(archivio, da);
        }
    }

    const std::vector<AncoraDiCassa> daControllare = ancore(archivio, da);
    size_t prossimaAncora = 0;
    // the latest anchor at or before the starting point: its entry, checked directly (its
    // count was checked when the walk passed it)
    while (prossimaAncora < daControllare.size() && daControllare[prossimaAncora].ultima <= da) {
        const AncoraDiCassa& a = daControllare[prossimaAncora++];
        QSqlQuery q = sql::esegui(
            archivio, QStringLiteral("SELECT Hash, Firma FROM Registro_Operazioni WHERE ID_Registro = ?"),
            {a.ultima});
        if (!q.next()) {
            esito.rottura = Rottura{a.ultima, ultimaEliminata(a)};
            return esito;
        }
        if (q.value(0).toString() != a.impronta) {
            esito.rottura =
                Rottura{a.ultima, QStringLiteral("la voce non è quella registrata alla chiusura della "
                                                 "cassa n. %1")
                                      .arg(a.cassa)};
            return esito;
        }
    }

    // Counts entries from the start of the journal, so it compares directly with each anchor's
    // voci.
    qint64 posizione = da > 0 ? c.verificataVoci : 0;
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT %1 FROM Registro_Operazioni WHERE ID_Registro > ? ORDER BY ID_Registro")
            .arg(kColonne),
        {da});
    qint64 ultima = da;
    while (q.next()) {
        const Voce v = leggi(q);
        ++posizione;
        ++esito.controllate;
        // an anchor whose entry was passed over: the entries up to it were removed
        while (prossimaAncora < daControllare.size() && daControllare[prossimaAncora].ultima < v.id) {
            const AncoraDiCassa& a = daControllare[prossimaAncora];
            esito.rottura = Rottura{a.ultima, ultimaEliminata(a)};
            return esito;
        }
        // The stored link must equal the hash of the entry walked just before.
        if (v.hashPrecedente != hashPrecedente) {
            esito.rottura =
                Rottura{v.id, QStringLiteral("la voce precedente manca, è stata spostata o cambiata")};
            return esito;
        }
        if (impronta(v) != v.hash) {
            esito.rottura = Rottura{v.id, QStringLiteral("il contenuto della voce è stato cambiato")};
            return esito;
        }
        // An unsigned entry from a desk without the secret is counted, not treated as a break.
        const bool senzaFirma = firmata && nonFirmata(v, c);
        if (senzaFirma) ++esito.nonFirmate;
        // Signatures are checked only from firmataDal on, and chain over unsigned entries to the
        // last non-empty signature.
        if (firmata && !senzaFirma && v.id >= c.firmataDal &&
            v.firma != firma_registro::firma(segreto, v.hash, firmaPrecedente)) {
            esito.rottura = Rottura{
                v.id,
                QStringLiteral("la firma della voce non corrisponde: registro riscritto o voce non firmata")};
            return esito;
        }
        // Several closings can end on one entry; each must record this hash and the current
        // position. Example: an anchor with voci 120 met at position 118 reports two entries
        // removed.
        for (; prossimaAncora < daControllare.size() && daControllare[prossimaAncora].ultima == v.id;
             ++prossimaAncora) {
            const AncoraDiCassa& a = daControllare[prossimaAncora];
            if (a.impronta != v.hash) {
                esito.rottura =
                    Rottura{v.id, QStringLiteral("la voce non è quella registrata alla chiusura della "
                                                 "cassa n. %1")
                                      .arg(a.cassa)};
                return esito;
            }
            if (a.voci != posizione) {
                esito.rottura = accorciato(a, posizione);
                return esito;
            }
        }
        hashPrecedente = v.hash;
        // Unsigned entries leave the previous signature unchanged, matching how annota signs.
        if (!v.firma.isEmpty()) firmaPrecedente = v.firma;
        ultima = v.id;
    }
    // Anchors past the last entry walked mean the journal's tail was cut.
    if (prossimaAncora < daControllare.size()) {
        const AncoraDiCassa& a = daControllare[prossimaAncora];
        esito.rottura = Rottura{a.ultima, ultimaEliminata(a)};
        return esito;
    }
    // Incremental walks don't see entries before the point, so the total is compared. Example:
    // sound at 100 entries, 5 walked, position 105, but 103 in the table: "2 voci eliminate".
    if (da > 0) {
        // entries removed before the point: fewer in all than the point and the walk account for
        const qint64 tutte =
            sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM Registro_Operazioni"))
                .toLongLong();
        if (tutte != posizione) {
            esito.rottura = Rottura{
                da,
                QStringLiteral("%1 voci eliminate prima di questa, già verificata").arg(posizione - tutte)};
            return esito;
        }
    }
    // The head for segnaVerificata; an empty walk from 0 gives zeros and empty strings.
    esito.testa = {posizione, ultima, hashPrecedente, firmaPrecedente};
    return esito;
}

qint64 vociNonIn(Database& archivio, qint64 ultima, const QString& impronta) {
    // a chain: sharing the entry means sharing every one before it
    const bool condivisa =
        ultima > 0 &&
        sql::valoreSingolo(
            archivio, QStringLiteral("SELECT Hash FROM Registro_Operazioni WHERE ID_Registro = ?"), {ultima})
                .toString() == impronta;
    return sql::valoreSingolo(
               archivio, QStringLiteral("SELECT count(*) FROM Registro_Operazioni WHERE ID_Registro > ?"),
               {condivisa ? ultima : qint64(0)})
        .toLongLong();
}

namespace {

// "ID_Cassa = ? AND Azione IN (?, ...)": the voids and overrides of a period, with their values.
QString condizioneStorni(qint64 idCassa, QVariantList& valori) {
    // Overwrites valori: the period id first, then one name per storno row in kAzioni order,
    // matching the placeholders.
    QStringList azioni;
    valori = {idCassa};
    for (const NomeAzione& a : kAzioni)
        if (a.storno) {
            azioni << QStringLiteral("?");
            valori << QString::fromUtf8(a.nome);
        }
    return QStringLiteral("ID_Cassa = ? AND Azione IN (%1)").arg(azioni.join(QStringLiteral(", ")));
}

}  // namespace

// Sums the stored integer amounts of the period's storno entries; with none, count and total are
// 0.
Storni storniDelPeriodo(Database& archivio, qint64 idCassa) {
    QVariantList valori;
    const QString dove = condizioneStorni(idCassa, valori);
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral("SELECT count(*), coalesce(sum(Importo), 0) FROM Registro_Operazioni WHERE %1")
            .arg(dove),
        valori);
    Storni s;
    if (q.next()) {
        s.numero = q.value(0).toInt();
        s.totale = Importo::daDecimi(q.value(1).toLongLong());
    }
    return s;
}

// Same filter as storniDelPeriodo, so the list matches its count and total.
std::vector<Voce> vociDiStorno(Database& archivio, qint64 idCassa) {
    QVariantList valori;
    const QString dove = condizioneStorni(idCassa, valori);
    QSqlQuery q =
        sql::esegui(archivio,
                    QStringLiteral("SELECT %1 FROM Registro_Operazioni WHERE %2 ORDER BY ID_Registro")
                        .arg(kColonne, dove),
                    valori);
    std::vector<Voce> righe;
    while (q.next()) righe.push_back(leggi(q));
    return righe;
}

}  // namespace registro_sql
