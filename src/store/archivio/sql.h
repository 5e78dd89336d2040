#pragma once

#include "archivio/database.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Running SQL on the program's connection: for the store only (Qt SQL is
// linked privately, so the layers above cannot include this).
namespace sql {

QSqlDatabase connessione(const Database& archivio);

// Prepares `testo` (positional "?" placeholders), binds `valori` and runs it.
QSqlQuery esegui(Database& archivio, const QString& testo, const QVariantList& valori = {});
// As esegui, for an INSERT: returns the key the database assigned to `colonnaChiave`.
qint64 inserisci(Database& archivio, const QString& testo, const QVariantList& valori,
                 const QString& colonnaChiave);
// First column of the first row, or an invalid QVariant when there is none.
QVariant valoreSingolo(Database& archivio, const QString& testo, const QVariantList& valori = {});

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
