#include "archivio/sql.h"

#include "archivio/istruzioni_preparate.h"
#include "archivio/risultato_postgres.h"
#include "common/date_iso.h"

#include <dlfcn.h>
#include <charconv>
#include <sqlite3.h>
#include <QSqlDriver>
#include <QSqlError>
#include <optional>

namespace sql {
namespace {

const QString kNonRiuscita = QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON RIUSCITA.");
const QString kNumeroNonAssegnato =
    QStringLiteral("ERRORE NELL'ARCHIVIO: IL NUOVO NUMERO NON E' STATO ASSEGNATO.");

QString testoErrore(const QSqlError& errore) {
    QString t = errore.databaseText().trimmed();
    if (t.isEmpty()) t = errore.driverText().trimmed();
    return t;
}

// Reads only: the program runs no SELECT with side effects (no sequences, no locks
// outside a transaction), so running one again cannot change the archive.
bool soloLettura(const QString& testo) {
    return testo.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive);
}

// `testo` as a LIKE pattern that matches only itself (with ESCAPE '\').
QString letterale(const QString& testo) {
    QString t = testo;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return t;
}

// True when Qt's SQLite driver runs the very library the store is linked with
// (Debian's plugin links the system's): a copy built into the driver would share
// no state with it, and its handle would mean nothing to this one.
bool stessaLibreria(const QSqlDriver* driver) {
    Dl_info info{};
    // the driver's class lives in the plugin: its virtual table tells which file that is
    if (!dladdr(*reinterpret_cast<void* const*>(driver), &info) || !info.dli_fname) return false;
    void* plugin = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!plugin) return false;
    const bool stessa = dlsym(plugin, "sqlite3_prepare_v2") == reinterpret_cast<void*>(&sqlite3_prepare_v2);
    dlclose(plugin);
    return stessa;
}

// The SQLite handle of the connection, or nothing when it is not this library's.
sqlite3* maniglia(const Database& archivio) {
    const QSqlDatabase db = connessione(archivio);
    static const bool utilizzabile = stessaLibreria(db.driver());
    const QVariant h = db.driver()->handle();
    if (!utilizzabile || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Binds the store's values as Qt's SQLite driver does: whole numbers and flags as
// integers, a null value or null text as NULL, text as UTF-8.
int lega(sqlite3_stmt* istruzione, int posizione, const QVariant& v) {
    if (v.isNull()) return sqlite3_bind_null(istruzione, posizione);
    switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(istruzione, posizione, v.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(istruzione, posizione, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob64(istruzione, posizione, b.constData(),
                                       static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
        }
        default: {
            const QString testo = v.toString();
            if (testo.isNull()) return sqlite3_bind_null(istruzione, posizione);
            const QByteArray utf8 = testo.toUtf8();
            return sqlite3_bind_text64(istruzione, posizione, utf8.constData(),
                                       static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
        }
    }
}

// The libpq connection under Qt's PostgreSQL driver, or nothing when it is not one.
pg_conn* connessionePostgres(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    // Qt 6 names the handle's type after the struct ("pg_conn*"); Qt 5 after the typedef
    if (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0) return nullptr;
    return *static_cast<pg_conn* const*>(h.constData());
}

}  // namespace

// One statement on the program's connection, and what a lost connection means for it.
class Istruzione {
  public:
    // SQLite: an INSERT ... RETURNING on the connection's handle, kept prepared, and
    // stepped to its end, so that outside a transaction its commit is checked too.
    static qint64 inserisciSqlite(Database& archivio, sqlite3* db, const QString& testo,
                                  const QVariantList& valori) {
        if (!archivio.m_preparate) archivio.m_preparate = std::make_unique<IstruzioniPreparate>();
        sqlite3_stmt* q = archivio.m_preparate->prendi(db, testo);
        if (!q) throw ErroreArchivio(kNonRiuscita, QString::fromUtf8(sqlite3_errmsg(db)));
        // left ready for the next time, whatever happens here
        const struct Azzera {
            sqlite3_stmt* q;
            ~Azzera() {
                sqlite3_reset(q);
                sqlite3_clear_bindings(q);
            }
        } azzera{q};
        for (int i = 0; i < valori.size(); ++i)
            if (lega(q, i + 1, valori[i]) != SQLITE_OK)
                throw ErroreArchivio(kNonRiuscita, QString::fromUtf8(sqlite3_errmsg(db)));
        const int esito = sqlite3_step(q);
        if (esito == SQLITE_DONE) throw ErroreArchivio(kNumeroNonAssegnato);
        if (esito != SQLITE_ROW) throw ErroreArchivio(kNonRiuscita, QString::fromUtf8(sqlite3_errmsg(db)));
        const qint64 chiave = sqlite3_column_int64(q, 0);
        if (sqlite3_step(q) != SQLITE_DONE)
            throw ErroreArchivio(kNonRiuscita, QString::fromUtf8(sqlite3_errmsg(db)));
        return chiave;
    }

    static QSqlQuery esegui(Database& archivio, const QString& testo, const QVariantList& valori) {
        archivio.assicuraCollegamento();
        Fallimento primo;
        if (auto query = tenta(archivio, testo, valori, &primo)) return std::move(*query);
        if (!archivio.collegamentoPerso(primo.errore))
            throw ErroreArchivio(kNonRiuscita, testoErrore(primo.errore));

        const bool inTransazione = archivio.m_transazioniAperte > 0;
        // A read outside any transaction changes nothing: on the new connection it runs
        // once more. Anything else is reported and never run again: inside a transaction
        // the rest of it went with the old connection, and a write on its own may have
        // been done before the connection broke (unless it failed while being prepared).
        const bool lettura = !inTransazione && soloLettura(testo);
        const bool forseSalvata = !inTransazione && !lettura && !primo.inPreparazione;
        archivio.ricollega(forseSalvata);
        if (!lettura)
            throw ErroreArchivio(ErroreArchivio::Collegamento::Ripristinato, forseSalvata,
                                 testoErrore(primo.errore));

        Fallimento secondo;
        if (auto query = tenta(archivio, testo, valori, &secondo)) return std::move(*query);
        if (!archivio.collegamentoPerso(secondo.errore))
            throw ErroreArchivio(kNonRiuscita, testoErrore(secondo.errore));
        // lost again at once: no loop here, the next operation tries again
        throw ErroreArchivio(ErroreArchivio::Collegamento::Irraggiungibile, false,
                             testoErrore(secondo.errore));
    }

  private:
    struct Fallimento {
        QSqlError errore;
        bool inPreparazione = false;  // refused before it ran
    };

    // The failed query is gone when this returns: it must not outlive the connection it
    // was made on (its clean-up reads the end of that connection, and would deallocate its
    // statement on a new one).
    static std::optional<QSqlQuery> tenta(Database& archivio, const QString& testo,
                                          const QVariantList& valori, Fallimento* fallimento) {
        const QSqlDatabase db = connessione(archivio);
        // PostgreSQL: parsed, bound and run in one round trip
        pg_conn* pg = valori.isEmpty() || archivio.motore() != Motore::PostgreSQL ? nullptr
                                                                                  : connessionePostgres(db);
        if (pg) {
            auto* risultato = new RisultatoPostgres(db.driver(), pg);
            QSqlQuery query(risultato);
            query.setForwardOnly(true);
            query.prepare(testo);
            for (const QVariant& v : valori) query.addBindValue(v);
            if (query.exec()) return query;
            fallimento->errore = query.lastError();
            fallimento->inPreparazione = risultato->nonInviata();
            return std::nullopt;
        }
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // Statements with no values run as they are: PostgreSQL cannot prepare DDL.
        if (valori.isEmpty()) {
            if (query.exec(testo)) return query;
            fallimento->errore = query.lastError();
            return std::nullopt;
        }
        if (!query.prepare(testo)) {
            fallimento->errore = query.lastError();
            fallimento->inPreparazione = true;
            return std::nullopt;
        }
        for (const QVariant& v : valori) query.addBindValue(v);
        if (query.exec()) return query;
        fallimento->errore = query.lastError();
        return std::nullopt;
    }
};

Righe::Righe(Database& archivio, const QString& testo, const QVariantList& valori) {
    sqlite3* db = archivio.motore() == Motore::SQLite ? maniglia(archivio) : nullptr;
    if (!db) {
        m_query.emplace(esegui(archivio, testo, valori));
        return;
    }
    if (archivio.osservatore()) archivio.osservatore()(testo);
    const QByteArray utf8 = testo.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_istruzione, nullptr) !=
        SQLITE_OK)
        throw ErroreArchivio(kNonRiuscita, QString::fromUtf8(sqlite3_errmsg(db)));
    for (int i = 0; i < valori.size(); ++i)
        if (lega(m_istruzione, i + 1, valori[i]) != SQLITE_OK)
            throw ErroreArchivio(kNonRiuscita, QString::fromUtf8(sqlite3_errmsg(db)));
}

Righe::~Righe() {
    sqlite3_finalize(m_istruzione);
}

bool Righe::prossima() {
    if (m_query) return m_query->next();
    // stepping again after the last row would run the statement again
    if (m_finite) return false;
    const int esito = sqlite3_step(m_istruzione);
    if (esito == SQLITE_ROW) return true;
    m_finite = true;
    if (esito != SQLITE_DONE)
        throw ErroreArchivio(kNonRiuscita,
                             QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_istruzione))));
    return false;
}

namespace {

// PostgreSQL: the result under a long read, when `colonna` can be read from the
// server's text as `genere` without a variant per cell.
const RisultatoPostgres* grezzoSe(const QSqlQuery& query, int colonna, RisultatoPostgres::Genere genere) {
    const RisultatoPostgres* r = RisultatoPostgres::di(query);
    return r && r->genere(colonna) == genere ? r : nullptr;
}

}  // namespace

qint64 Righe::quante() const {
    return m_query ? m_query->size() : -1;
}

QString Righe::testo(int colonna) const {
    if (m_query) {
        if (const auto* r = grezzoSe(*m_query, colonna, RisultatoPostgres::Genere::Testo)) {
            const std::string_view t = r->grezzo(colonna);
            return t.data() ? QString::fromUtf8(t.data(), qsizetype(t.size())) : QString();
        }
        return m_query->value(colonna).toString();
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_istruzione, colonna));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_istruzione, colonna)) : QString();
}

QString Righe::testo(int colonna, TestiRipetuti& ripetuti) const {
    if (m_query) {
        if (const auto* r = grezzoSe(*m_query, colonna, RisultatoPostgres::Genere::Testo))
            return ripetuti.da(r->grezzo(colonna));
        return ripetuti.da(m_query->value(colonna).toString());
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_istruzione, colonna));
    if (!t) return QString();
    return ripetuti.da(std::string_view(t, size_t(sqlite3_column_bytes(m_istruzione, colonna))));
}

QString TestiRipetuti::da(std::string_view utf8) {
    if (utf8.empty()) return QString();
    // looked up on the engine's own bytes, copied only for a text not seen yet
    const auto n = qsizetype(utf8.size());
    if (const auto trovato = m_utf8.constFind(QByteArray::fromRawData(utf8.data(), n));
        trovato != m_utf8.cend())
        return *trovato;
    const QString testo = QString::fromUtf8(utf8.data(), n);
    m_utf8.insert(QByteArray(utf8.data(), n), testo);
    return testo;
}

QString TestiRipetuti::da(const QString& testo) {
    if (testo.isEmpty()) return QString();
    return *m_testi.insert(testo);
}

qint64 Righe::intero(int colonna) const {
    if (m_query) {
        if (const auto* r = grezzoSe(*m_query, colonna, RisultatoPostgres::Genere::Intero)) {
            const std::string_view t = r->grezzo(colonna);
            qint64 n = 0;
            std::from_chars(t.data(), t.data() + t.size(), n);
            return n;
        }
        return m_query->value(colonna).toLongLong();
    }
    return sqlite3_column_int64(m_istruzione, colonna);
}

bool Righe::siNo(int colonna) const {
    if (m_query) return m_query->value(colonna).toBool();
    return sqlite3_column_int64(m_istruzione, colonna) != 0;
}

QDate Righe::data(int colonna) const {
    if (m_query) {
        if (const auto* r = grezzoSe(*m_query, colonna, RisultatoPostgres::Genere::Giorno)) {
            const std::string_view t = r->grezzo(colonna);
            return t.data() ? date_iso::giorno(t) : QDate();
        }
        return leggiData(m_query->value(colonna));
    }
    if (sqlite3_column_type(m_istruzione, colonna) == SQLITE_NULL) return {};
    // days are stored as ISO text: read without making a QString of it
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_istruzione, colonna));
    return date_iso::giorno(std::string_view(t, size_t(sqlite3_column_bytes(m_istruzione, colonna))));
}

QSqlDatabase connessione(const Database& archivio) {
    return QSqlDatabase::database(archivio.nomeConnessione(), false);
}

QSqlQuery esegui(Database& archivio, const QString& testo, const QVariantList& valori) {
    if (archivio.osservatore()) archivio.osservatore()(testo);
    if (archivio.osservatoreConValori()) archivio.osservatoreConValori()(testo, valori);
    return Istruzione::esegui(archivio, testo, valori);
}

qint64 inserisci(Database& archivio, const QString& testo, const QVariantList& valori,
                 const QString& colonnaChiave) {
    const QString completo = testo + QStringLiteral(" RETURNING ") + colonnaChiave;
    // SQLite: parsing the statement and Qt's binding took the program's entry to 1.7
    // times the engine's own, where writing to the disk costs little
    if (sqlite3* db = archivio.motore() == Motore::SQLite ? maniglia(archivio) : nullptr) {
        if (archivio.osservatore()) archivio.osservatore()(completo);
        return Istruzione::inserisciSqlite(archivio, db, completo, valori);
    }
    QSqlQuery query = esegui(archivio, completo, valori);
    if (!query.next()) throw ErroreArchivio(kNumeroNonAssegnato);
    return query.value(0).toLongLong();
}

QVariant valoreSingolo(Database& archivio, const QString& testo, const QVariantList& valori) {
    QSqlQuery query = esegui(archivio, testo, valori);
    return query.next() ? query.value(0) : QVariant();
}

QVariant data(const Database& archivio, const QDate& giorno) {
    if (!giorno.isValid()) return QVariant(QMetaType(QMetaType::QDate));
    if (archivio.motore() == Motore::SQLite) return giorno.toString(Qt::ISODate);
    return giorno;
}

QVariant dataOra(const Database&, const QDateTime& quando) {
    if (!quando.isValid()) return QVariant(QMetaType(QMetaType::QDateTime));
    // As wall-clock text on both engines: Qt's PostgreSQL driver sends a QDateTime
    // in UTC, which a column without a zone would keep an hour or two off.
    return quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate leggiData(const QVariant& valore) {
    if (valore.isNull()) return {};
    if (valore.typeId() == QMetaType::QDate) return valore.toDate();
    if (valore.typeId() == QMetaType::QDateTime) return valore.toDateTime().date();
    return date_iso::giorno(valore.toString().left(10).toStdString());
}

QDateTime leggiDataOra(const QVariant& valore) {
    if (valore.isNull()) return {};
    if (valore.typeId() == QMetaType::QDateTime) return valore.toDateTime();
    if (valore.typeId() == QMetaType::QDate) return valore.toDate().startOfDay();
    const QString testo = valore.toString();
    QDateTime quando = QDateTime::fromString(testo.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!quando.isValid()) quando = QDateTime::fromString(testo, Qt::ISODate);
    return quando;
}

QString operatoreLike(const Database& archivio) {
    return archivio.motore() == Motore::SQLite ? QStringLiteral("LIKE") : QStringLiteral("ILIKE");
}

QString contiene(const QString& testo) {
    return QLatin1Char('%') + letterale(testo) + QLatin1Char('%');
}

QString iniziaCon(const QString& testo) {
    return letterale(testo) + QLatin1Char('%');
}

QString comeInizio(const Database& archivio, const QString& colonna) {
    if (archivio.motore() == Motore::SQLite) return colonna + QStringLiteral(" LIKE ? ESCAPE '\\'");
    return QStringLiteral("lower(%1::text) LIKE lower(?) ESCAPE '\\'").arg(colonna);
}

}  // namespace sql
