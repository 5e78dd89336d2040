/*
 * A `QSqlResult` that runs statements through libpq on a raw `pg_conn`. `prepare` rewrites Qt's
 * `?` markers into PostgreSQL's `$1`, `$2` and so on. `exec` and `reset` both go through `esegui`,
 * which first reads whatever is pending on the socket, so that a dead connection is reported
 * before anything is sent. `esegui` then binds each value as text (bytes as binary) and calls
 * `PQexecParams`, asking for text results. The rows stay in one `PGresult`. `data` converts a
 * field by its column type with `valoreDi`, and `libera` frees the result before each new run, on
 * detach and on destruction.
 */
#include "archivio/risultato_postgres.h"

#include <libpq-fe.h>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimeZone>
#include <vector>

#include <poll.h>

namespace {

// The built-in types' numbers (pg_type), which never change.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
};

// The Qt type a column reports, which is also used for its typed null. `numeric` reports
// `LongLong`, even though `valoreDi` gives a double for a value that is not whole. Any type not
// listed here comes back as text.
QMetaType tipoDi(Oid tipo) {
    switch (tipo) {
        case kBool:
            return QMetaType(QMetaType::Bool);
        case kBytea:
            return QMetaType(QMetaType::QByteArray);
        case kInt8:
        case kNumeric:
            return QMetaType(QMetaType::LongLong);
        case kInt2:
        case kInt4:
            return QMetaType(QMetaType::Int);
        case kOid:
            return QMetaType(QMetaType::UInt);
        case kFloat4:
        case kFloat8:
            return QMetaType(QMetaType::Double);
        case kDate:
            return QMetaType(QMetaType::QDate);
        case kTime:
            return QMetaType(QMetaType::QTime);
        case kTimestamp:
        case kTimestampTz:
            return QMetaType(QMetaType::QDateTime);
        default:
            return QMetaType(QMetaType::QString);
    }
}

// Digits at `da` of `testo`, as a number (-1 when any is not a digit).
int cifre(const char* testo, int da, int quante) {
    // Does not check `quante` against the length; the callers check it first. A non-digit gives
    // -1, which makes the `QDate` or `QTime` built from it invalid.
    int n = 0;
    for (int i = da; i < da + quante; ++i) {
        if (testo[i] < '0' || testo[i] > '9') return -1;
        n = n * 10 + (testo[i] - '0');
    }
    return n;
}

// "yyyy-MM-dd" as the server writes it in the ISO date style the driver sets.
QDate leggiGiorno(const char* t, int lunghezza) {
    // Requires at least 10 characters with dashes at 4 and 7. Anything else gives a null date.
    if (lunghezza < 10 || t[4] != '-' || t[7] != '-') return {};
    return QDate(cifre(t, 0, 4), cifre(t, 5, 2), cifre(t, 8, 2));
}

// "HH:mm:ss[.ffffff]" from `da`; the length read is returned in `letti`.
QTime leggiOra(const char* t, int lunghezza, int da, int* letti) {
    *letti = 0;
    // Needs "HH:mm:ss" in full from `da`. Fraction digits are weighted 100, 10, 1 and then 0, so
    // "12:30:45.25" gives 200 + 50 = 250 ms with `letti` = 11, and any digits past the
    // milliseconds add nothing.
    if (lunghezza < da + 8 || t[da + 2] != ':' || t[da + 5] != ':') return {};
    int ms = 0;
    int fine = da + 8;
    if (fine < lunghezza && t[fine] == '.') {
        int peso = 100;
        for (++fine; fine < lunghezza && t[fine] >= '0' && t[fine] <= '9'; ++fine, peso /= 10)
            ms += (t[fine] - '0') * peso;
    }
    *letti = fine - da;
    return QTime(cifre(t, da, 2), cifre(t, da + 3, 2), cifre(t, da + 6, 2), ms);
}

// The time is read from offset 11, just after "yyyy-MM-dd " and its space. An invalid day or time
// gives a null `QDateTime`.
QDateTime leggiMomento(const char* t, int lunghezza, bool conFuso) {
    const QDate giorno = leggiGiorno(t, lunghezza);
    int letti = 0;
    const QTime ora = leggiOra(t, lunghezza, 11, &letti);
    if (!giorno.isValid() || !ora.isValid()) return {};
    if (!conFuso) return QDateTime(giorno, ora);
    // "+01", "+05:30", "-03:00:00": the zone of the session, turned into local time
    const int z = 11 + letti;
    // With no sign after the time, the value is kept as local wall-clock time.
    if (z >= lunghezza || (t[z] != '+' && t[z] != '-')) return QDateTime(giorno, ora);
    // "+05:30" gives 5·3600 + 30·60 = 19800 seconds, and "-03" gives -10800. Any seconds part of
    // the offset is not read.
    int secondi = cifre(t, z + 1, 2) * 3600;
    if (z + 5 < lunghezza && t[z + 3] == ':') secondi += cifre(t, z + 4, 2) * 60;
    if (t[z] == '-') secondi = -secondi;
    return QDateTime(giorno, ora, QTimeZone(secondi)).toLocalTime();
}

// `t` is the text form of a non-null field, read using the column's type number.
QVariant valoreDi(Oid tipo, const char* t, int lunghezza) {
    switch (tipo) {
        case kBool:
            // PostgreSQL writes a boolean in text form as 't' or 'f'.
            return QVariant(t[0] == 't');
        case kInt2:
        case kInt4:
            return QVariant(QByteArray::fromRawData(t, lunghezza).toInt());
        case kOid:
            return QVariant(QByteArray::fromRawData(t, lunghezza).toUInt());
        case kInt8:
            return QVariant(QByteArray::fromRawData(t, lunghezza).toLongLong());
        case kNumeric: {
            // a sum of whole amounts is numeric: kept whole when it is
            const QByteArray numero = QByteArray::fromRawData(t, lunghezza);
            bool intero = false;
            // "1500" stays the integer 1500, while "12.5" fails `toLongLong` and becomes the
            // double 12.5.
            const qlonglong n = numero.toLongLong(&intero);
            return intero ? QVariant(n) : QVariant(numero.toDouble());
        }
        case kFloat4:
        case kFloat8:
            return QVariant(QByteArray::fromRawData(t, lunghezza).toDouble());
        case kDate:
            return QVariant(leggiGiorno(t, lunghezza));
        case kTime: {
            int letti = 0;
            return QVariant(leggiOra(t, lunghezza, 0, &letti));
        }
        case kTimestamp:
            return QVariant(leggiMomento(t, lunghezza, false));
        case kTimestampTz:
            return QVariant(leggiMomento(t, lunghezza, true));
        case kBytea: {
            size_t n = 0;
            // Decodes the text form of `bytea`. A failed decode gives an empty array. The bytes
            // are copied before `PQfreemem`, because libpq allocated them.
            unsigned char* byte = PQunescapeBytea(reinterpret_cast<const unsigned char*>(t), &n);
            if (!byte) return QVariant(QByteArray());
            QByteArray b(reinterpret_cast<const char*>(byte), static_cast<qsizetype>(n));
            PQfreemem(byte);
            return QVariant(b);
        }
        default:
            return QVariant(QString::fromUtf8(t, lunghezza));
    }
}

// A bound value as the server reads it in text form; a byte array goes as binary.
struct Parametro {
    // The bytes sent for one value; `nullo` sends SQL NULL and `binario` marks the bytes as binary
    // format.
    QByteArray testo;
    bool nullo = false;
    bool binario = false;
};

// NULL as Qt's drivers read it: a null text, bytes or day is NULL, not ''
// (QVariant::isNull no longer says so since Qt 6).
bool nullo(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
        case QMetaType::QString:
            return static_cast<const QString*>(v.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(v.constData())->isNull();
        case QMetaType::QDate:
            return static_cast<const QDate*>(v.constData())->isNull();
        case QMetaType::QTime:
            return static_cast<const QTime*>(v.constData())->isNull();
        case QMetaType::QDateTime:
            return static_cast<const QDateTime*>(v.constData())->isNull();
        default:
            return false;
    }
}

// `int` and `qlonglong` values fall to the default case and go as their decimal text.
Parametro parametroDi(const QVariant& v) {
    Parametro p;
    if (nullo(v)) {
        p.nullo = true;
        return p;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            p.testo = v.toBool() ? "true" : "false";
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // 17 significant digits are enough to read the same double back.
            p.testo = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        case QMetaType::QDate:
            p.testo = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case QMetaType::QTime:
            p.testo = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
            break;
        case QMetaType::QDateTime:
            // wall-clock time: the columns keep no zone
            p.testo = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
            break;
        case QMetaType::QByteArray:
            // Sent as raw bytes in binary format, so no escaping is needed.
            p.testo = v.toByteArray();
            p.binario = true;
            break;
        default:
            p.testo = v.toString().toUtf8();
            break;
    }
    return p;
}

}  // namespace

RisultatoPostgres::RisultatoPostgres(const QSqlDriver* driver, pg_conn* connessione)
    : QSqlResult(driver), m_connessione(connessione) {}

RisultatoPostgres::~RisultatoPostgres() {
    libera();
}

// Numbers each `?` outside single or double quotes, so "SELECT '?', ?" becomes "SELECT '?', $1". A
// doubled quote inside a literal closes it and opens it again, so the literal stays quoted.
QString RisultatoPostgres::segnaposti(const QString& testo) {
    QString risultato;
    risultato.reserve(testo.size() + 16);
    QChar virgolette;  // the quote we are inside, if any
    int numero = 0;
    for (const QChar c : testo) {
        if (!virgolette.isNull()) {
            if (c == virgolette) virgolette = QChar();
        } else if (c == u'\'' || c == u'"') {
            virgolette = c;
        } else if (c == u'?') {
            risultato += QLatin1Char('$') + QString::number(++numero);
            continue;
        }
        risultato += c;
    }
    return risultato;
}

void RisultatoPostgres::libera() {
    if (m_risultato) PQclear(m_risultato);
    m_risultato = nullptr;
}

// Nothing is sent to the server here, so an error in the text only shows when it is run. `m_testo`
// keeps the rewritten text, while `setQuery` keeps Qt's form.
bool RisultatoPostgres::prepare(const QString& testo) {
    libera();
    m_testo = segnaposti(testo).toUtf8();
    setQuery(testo);
    return true;
}

bool RisultatoPostgres::exec() {
    return esegui(QString(), boundValues());
}

// Runs `testo` as given, without rewriting `?` and with no values bound.
bool RisultatoPostgres::reset(const QString& testo) {
    m_testo = testo.toUtf8();
    setQuery(testo);
    return esegui(testo, {});
}

// The first parameter is not used; `m_testo` is what runs.
bool RisultatoPostgres::esegui(const QString&, const QVariantList& valori) {
    libera();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    // What the server said while the connection sat idle (its farewell when the session
    // was ended) is read first: a connection already gone is known before anything is
    // sent, so a write on its own is known not to have run.
    pollfd presa{PQsocket(m_connessione), POLLIN, 0};
    // `poll` with a zero timeout only checks whether input is waiting. `PQconsumeInput` reads it,
    // so a termination notice from the server turns `PQstatus` bad before this statement is sent.
    while (PQstatus(m_connessione) == CONNECTION_OK && ::poll(&presa, 1, 0) > 0 && presa.revents != 0)
        if (!PQconsumeInput(m_connessione)) break;  // the end of the stream: the status says gone
    // `m_nonInviata` records that this statement never reached the server. The error carries
    // SQLSTATE 08003, the standard code for a connection that does not exist.
    m_nonInviata = PQstatus(m_connessione) != CONNECTION_OK;
    if (m_nonInviata) {
        setLastError(QSqlError(QStringLiteral("Collegamento interrotto"),
                               QString::fromUtf8(PQerrorMessage(m_connessione)),
                               QSqlError::ConnectionError, QStringLiteral("08003")));
        return false;
    }

    std::vector<Parametro> parametri;
    parametri.reserve(size_t(valori.size()));
    for (const QVariant& v : valori) parametri.push_back(parametroDi(v));
    std::vector<const char*> testi(parametri.size());
    std::vector<int> lunghezze(parametri.size());
    std::vector<int> formati(parametri.size());
    for (size_t i = 0; i < parametri.size(); ++i) {
        // A null pointer is how libpq receives NULL. It reads the lengths only for the binary
        // values.
        testi[i] = parametri[i].nullo ? nullptr : parametri[i].testo.constData();
        lunghezze[i] = int(parametri[i].testo.size());
        formati[i] = parametri[i].binario ? 1 : 0;
    }
    // The final 0 asks for every column in text form, the form `valoreDi` parses.
    m_risultato = PQexecParams(m_connessione, m_testo.constData(), int(parametri.size()), nullptr,
                               testi.data(), lunghezze.data(), formati.data(), 0);
    const ExecStatusType stato = PQresultStatus(m_risultato);
    // Only these three states count as success; `PGRES_TUPLES_OK` alone marks a query that returns
    // rows.
    if (stato == PGRES_TUPLES_OK || stato == PGRES_COMMAND_OK || stato == PGRES_EMPTY_QUERY) {
        setSelect(stato == PGRES_TUPLES_OK);
        setActive(true);
        return true;
    }
    QString codice = QString::fromLatin1(PQresultErrorField(m_risultato, PG_DIAG_SQLSTATE));
    // libpq found the connection gone: no code from a server that is not there
    if (codice.isEmpty() && PQstatus(m_connessione) != CONNECTION_OK) codice = QStringLiteral("08006");
    setLastError(QSqlError(QStringLiteral("Impossibile eseguire l'istruzione"),
                           QString::fromUtf8(m_risultato ? PQresultErrorMessage(m_risultato)
                                                         : PQerrorMessage(m_connessione)),
                           QSqlError::StatementError, codice));
    libera();
    return false;
}

QVariant RisultatoPostgres::data(int colonna) {
    if (!m_risultato || colonna < 0 || colonna >= PQnfields(m_risultato)) return {};
    const Oid tipo = PQftype(m_risultato, colonna);
    // A NULL field gives a null `QVariant` of the column's type, not an invalid one.
    if (PQgetisnull(m_risultato, at(), colonna)) return QVariant(tipoDi(tipo));
    return valoreDi(tipo, PQgetvalue(m_risultato, at(), colonna), PQgetlength(m_risultato, at(), colonna));
}

const RisultatoPostgres* RisultatoPostgres::di(const QSqlQuery& query) {
    return dynamic_cast<const RisultatoPostgres*>(query.result());
}

// Only int2, int4 and int8 count as `Intero`; `numeric` does not. Columns that `tipoDi` maps to
// text count as `Testo`.
RisultatoPostgres::Genere RisultatoPostgres::genere(int colonna) const {
    if (!m_risultato || colonna < 0 || colonna >= PQnfields(m_risultato)) return Genere::Altro;
    switch (PQftype(m_risultato, colonna)) {
        case kInt2:
        case kInt4:
        case kInt8:
            return Genere::Intero;
        case kDate:
            return Genere::Giorno;
        default:
            return tipoDi(PQftype(m_risultato, colonna)) == QMetaType(QMetaType::QString) ? Genere::Testo
                                                                                         : Genere::Altro;
    }
}

std::string_view RisultatoPostgres::grezzo(int colonna) const {
    // The view points into the current result, so it lasts only until the next run or `libera`.
    // NULL gives an empty view.
    if (PQgetisnull(m_risultato, at(), colonna)) return {};
    return {PQgetvalue(m_risultato, at(), colonna), size_t(PQgetlength(m_risultato, at(), colonna))};
}

bool RisultatoPostgres::isNull(int colonna) {
    return !m_risultato || PQgetisnull(m_risultato, at(), colonna);
}

// Every row is already in memory, so a fetch only moves `at()`.
bool RisultatoPostgres::fetch(int riga) {
    if (!m_risultato || riga < 0 || riga >= PQntuples(m_risultato)) return false;
    setAt(riga);
    return true;
}

bool RisultatoPostgres::fetchFirst() {
    return fetch(0);
}

bool RisultatoPostgres::fetchLast() {
    // On an empty result this asks for row -1, which `fetch` refuses.
    return m_risultato && fetch(PQntuples(m_risultato) - 1);
}

int RisultatoPostgres::size() {
    return m_risultato && isSelect() ? PQntuples(m_risultato) : -1;
}

int RisultatoPostgres::numRowsAffected() {
    if (!m_risultato) return -1;
    const char* quante = PQcmdTuples(m_risultato);
    // `PQcmdTuples` gives an empty string for a command that reports no count, and that becomes 0.
    return quante && *quante ? QByteArray(quante).toInt() : 0;
}

QSqlRecord RisultatoPostgres::record() const {
    QSqlRecord r;
    if (!m_risultato) return r;
    for (int i = 0; i < PQnfields(m_risultato); ++i)
        r.append(QSqlField(QString::fromUtf8(PQfname(m_risultato, i)), tipoDi(PQftype(m_risultato, i))));
    return r;
}

void RisultatoPostgres::detachFromResultSet() {
    libera();
}

// The raw `PGresult` pointer; it is null when nothing is held.
QVariant RisultatoPostgres::handle() const {
    return QVariant::fromValue(static_cast<void*>(m_risultato));
}
