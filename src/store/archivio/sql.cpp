#include "archivio/sql.h"

#include <QSqlError>

namespace sql {
namespace {

QString testoErrore(const QSqlError& errore) {
    QString t = errore.databaseText().trimmed();
    if (t.isEmpty()) t = errore.driverText().trimmed();
    return t;
}

}  // namespace

QSqlDatabase connessione(const Database& archivio) {
    return QSqlDatabase::database(archivio.nomeConnessione(), false);
}

QSqlQuery esegui(Database& archivio, const QString& testo, const QVariantList& valori) {
    if (archivio.osservatore()) archivio.osservatore()(testo);
    QSqlQuery query(connessione(archivio));
    query.setForwardOnly(true);
    // Statements with no values run as they are: PostgreSQL cannot prepare DDL.
    if (valori.isEmpty()) {
        if (!query.exec(testo))
            throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON RIUSCITA."),
                                 testoErrore(query.lastError()));
        return query;
    }
    if (!query.prepare(testo))
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON RIUSCITA."),
                             testoErrore(query.lastError()));
    for (const QVariant& v : valori) query.addBindValue(v);
    if (!query.exec())
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON RIUSCITA."),
                             testoErrore(query.lastError()));
    return query;
}

qint64 inserisci(Database& archivio, const QString& testo, const QVariantList& valori,
                 const QString& colonnaChiave) {
    QSqlQuery query = esegui(archivio, testo + QStringLiteral(" RETURNING ") + colonnaChiave, valori);
    if (!query.next())
        throw ErroreArchivio(QStringLiteral("ERRORE NELL'ARCHIVIO: IL NUOVO NUMERO NON E' STATO ASSEGNATO."));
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
    return QDate::fromString(valore.toString().left(10), Qt::ISODate);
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
    QString t = testo;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

}  // namespace sql
