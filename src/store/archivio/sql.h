#pragma once

#include "archivio/database.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>
#include <string_view>

struct sqlite3_stmt;

// Running SQL on the program's connection: for the store only (Qt SQL is
// linked privately, so the layers above cannot include this).
namespace sql {

// Texts that repeat down a long read (kinds, makes, times of day), made once each
// and shared by every row that has them: the read converts no text twice, and a
// year's report holds each text once instead of once a row. One for each column:
// a small table stays in the processor's cache.
class TestiRipetuti {
  public:
    QString da(std::string_view utf8);
    QString da(const QString& testo);

  private:
    QHash<QByteArray, QString> m_utf8;
    QSet<QString> m_testi;
};

QSqlDatabase connessione(const Database& archivio);

// Prepares `testo` (positional "?" placeholders), binds `valori` and runs it.
QSqlQuery esegui(Database& archivio, const QString& testo, const QVariantList& valori = {});
// As esegui, for an INSERT: returns the key the database assigned to `colonnaChiave`.
qint64 inserisci(Database& archivio, const QString& testo, const QVariantList& valori,
                 const QString& colonnaChiave);
// First column of the first row, or an invalid QVariant when there is none.
QVariant valoreSingolo(Database& archivio, const QString& testo, const QVariantList& valori = {});

// The rows of a SELECT read column by column, for the reads that return many rows
// (the stays). On SQLite straight from the engine on the connection's own handle:
// Qt's driver has the engine turn every text into UTF-16 and copies each row into
// variants, which took reading a day's board to three times the engine's own time.
// On PostgreSQL, or when Qt's driver runs a copy of SQLite other than the one the
// store is linked with, through QSqlQuery.
class Righe {
  public:
    // Prepares `testo`, binds `valori` as esegui does and runs it.
    Righe(Database& archivio, const QString& testo, const QVariantList& valori = {});
    ~Righe();
    Righe(const Righe&) = delete;
    Righe& operator=(const Righe&) = delete;

    // Moves to the next row; false after the last.
    bool prossima();
    // How many rows there are, where the engine knows before they are read
    // (PostgreSQL sends them all at once); -1 otherwise.
    qint64 quante() const;
    QString testo(int colonna) const;
    // As testo, the text shared with the rows read before that had the same.
    QString testo(int colonna, TestiRipetuti& ripetuti) const;
    qint64 intero(int colonna) const;
    bool siNo(int colonna) const;
    // As leggiData.
    QDate data(int colonna) const;

  private:
    sqlite3_stmt* m_istruzione = nullptr;
    bool m_finite = false;
    std::optional<QSqlQuery> m_query;
};

// Values bound as this engine stores them; NULL for an invalid date.
QVariant data(const Database& archivio, const QDate& giorno);
QVariant dataOra(const Database& archivio, const QDateTime& quando);
QDate leggiData(const QVariant& valore);
QDateTime leggiDataOra(const QVariant& valore);

// "LIKE" or "ILIKE": case-insensitive matching on both engines.
QString operatoreLike(const Database& archivio);
// "%testo%" with the wildcards of `testo` escaped (use with ESCAPE '\').
QString contiene(const QString& testo);
// "testo%", escaped the same way: the values that start with `testo`.
QString iniziaCon(const QString& testo);
// "`colonna` LIKE ? ESCAPE '\'" without regard to case, for a pattern from iniziaCon,
// written so that each engine answers it from an index: SQLite from the column's own
// (NOCASE, like the column), PostgreSQL from one on lower(colonna::text) text_pattern_ops
// (a citext index serves no LIKE).
QString comeInizio(const Database& archivio, const QString& colonna);

}  // namespace sql
