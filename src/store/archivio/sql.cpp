#include "archivio/sql.h"

#include <QSqlError>
#include <optional>

namespace sql {
namespace {

const QString kNonRiuscita = QStringLiteral("ERRORE NELL'ARCHIVIO: OPERAZIONE NON RIUSCITA.");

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

}  // namespace

// One statement on the program's connection, and what a lost connection means for it.
class Istruzione {
  public:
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
        QSqlQuery query(connessione(archivio));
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

QSqlDatabase connessione(const Database& archivio) {
    return QSqlDatabase::database(archivio.nomeConnessione(), false);
}

QSqlQuery esegui(Database& archivio, const QString& testo, const QVariantList& valori) {
    if (archivio.osservatore()) archivio.osservatore()(testo);
    return Istruzione::esegui(archivio, testo, valori);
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
