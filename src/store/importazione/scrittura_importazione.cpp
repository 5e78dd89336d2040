/*
 * Writes an import into the archive, building SQL text with table and column names interpolated
 * and values bound as parameters. Inserimento prepares one INSERT per table and reuses it for
 * every row. Once the rows are written, allineaContatore and allineaContatoreFatture move the
 * counters past the numbers imported. Counter handling branches on the engine: SQLite's
 * sqlite_sequence, otherwise a sequence reset through setval.
 */
#include "importazione/scrittura_importazione.h"

#include "archivio/sql.h"

#include <QSqlError>
#include <algorithm>

namespace scrittura_importazione {

bool archivioConDati(Database& archivio) {
    // The LIMIT 1 subquery caps each count at 1, so no table is scanned whole. The first non-empty
    // table answers true.
    for (const char* tabella : {"Auto", "Cliente", "Lista_Pagamenti"})
        if (sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1) t")
                                             .arg(QString::fromLatin1(tabella)))
                .toInt() > 0)
            return true;
    return false;
}

bool vuota(Database& archivio, const QString& tabella) {
    return sql::valoreSingolo(
               archivio, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1) t").arg(tabella))
               .toInt() == 0;
}

void svuota(Database& archivio, const QString& tabella) {
    sql::esegui(archivio, QStringLiteral("DELETE FROM %1").arg(tabella));
}

struct Inserimento::Dati {
    QSqlQuery query;
};

// The statement gets one placeholder per column, bound later by position, so a row's values must
// come in the same order as `colonne`.
Inserimento::Inserimento(Database& archivio, const QString& tabella, const QStringList& colonne)
    : m_dati(std::make_unique<Dati>(Dati{QSqlQuery(sql::connessione(archivio))})) {
    QStringList segni;
    for (qsizetype i = 0; i < colonne.size(); ++i) segni << QStringLiteral("?");
    const QString testo =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabella, colonne.join(QStringLiteral(", ")), segni.join(QStringLiteral(", ")));
    if (!m_dati->query.prepare(testo))
        throw ErroreArchivio(QStringLiteral("IMPOSSIBILE PREPARARE LA SCRITTURA DI %1").arg(tabella),
                             m_dati->query.lastError().text());
}

Inserimento::~Inserimento() = default;

// Values bind to positions 0 onwards on the already prepared statement.
void Inserimento::scrivi(const QVariantList& valori) {
    for (qsizetype i = 0; i < valori.size(); ++i) m_dati->query.bindValue(static_cast<int>(i), valori[i]);
    if (!m_dati->query.exec())
        throw ErroreArchivio(QStringLiteral("RIGA RIFIUTATA DALL'ARCHIVIO"),
                             m_dati->query.lastError().text());
}

QVariant data(Database& archivio, const QDate& giorno) {
    return sql::data(archivio, giorno);
}

Importo somma(Database& archivio, const QString& tabella, const QString& colonna, const QString& colonnaSiNo,
              bool siNo) {
    // coalesce turns an empty table or filter into 0 instead of null. The sum is in
    // ten-thousandths, as Importo stores it.
    QString testo = QStringLiteral("SELECT coalesce(sum(%1), 0) FROM %2").arg(colonna, tabella);
    QVariantList valori;
    if (!colonnaSiNo.isEmpty()) {
        testo += QStringLiteral(" WHERE %1 = ?").arg(colonnaSiNo);
        valori << siNo;
    }
    return Importo::daDecimi(sql::valoreSingolo(archivio, testo, valori).toLongLong());
}

void allineaContatore(Database& archivio, const QString& tabella, const QString& colonna, qint64 almeno) {
    // A missing maximum (empty table) reads as 0. For example, almeno 120 and a highest row of 95
    // give 120.
    const qint64 massimo = std::max(
        almeno, sql::valoreSingolo(archivio, QStringLiteral("SELECT max(%1) FROM %2").arg(colonna, tabella))
                    .toLongLong());
    // With nothing numbered and almeno at most 0, the counter is left as it is.
    if (massimo <= 0) return;
    if (archivio.motore() == Motore::SQLite) {
        // AUTOINCREMENT goes on from the highest number in sqlite_sequence
        sql::esegui(archivio, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {tabella});
        // The sequence row is replaced rather than updated so that a table without a row yet gets
        // one. A seq of 120 makes the next row 121.
        sql::esegui(archivio, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                    {tabella, massimo});
        return;
    }
    // With is_called false the sequence hands out exactly massimo + 1 next. The names are
    // lowercased to match the unquoted identifiers PostgreSQL folds.
    sql::esegui(archivio, QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, false)"),
                {tabella.toLower(), colonna.toLower(), massimo + 1});
}

void aggiungiUtente(Database& archivio, const QString& nome, const QString& hash) {
    sql::esegui(archivio, QStringLiteral("INSERT INTO Password (nome_utente, password) VALUES (?, ?)"),
                {nome, hash});
}

void allineaContatoreFatture(Database& archivio) {
    const qint64 proposto =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT max(Fatt_Num) FROM Num_fatture")).toLongLong();
    const qint64 archiviato =
        sql::valoreSingolo(archivio, QStringLiteral("SELECT max(Numero_Fattura) FROM traccia_fattura"))
            .toLongLong();
    // The next number is the highest of 1, the old counter and one past the last invoice stored.
    // For example, 40 and 57 give 58, and two empty tables give 1.
    sql::esegui(archivio,
                QStringLiteral("UPDATE Contatori_Fatture SET Prossimo = ? WHERE Contatore = 'Fattura'"),
                {std::max<qint64>({1, proposto, archiviato + 1})});
}

}  // namespace scrittura_importazione
