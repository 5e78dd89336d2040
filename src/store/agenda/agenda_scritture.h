#pragma once

#include "agenda/agenda_sql.h"

// The writes of agenda_sql, for operations only: a window reads through agenda/agenda_sql.h.
namespace agenda_sql {

// One row per slot, all or none; returns the rows written.
int prenota(Database& archivio, const QDate& giorno, const QStringList& fasce, const QString& nome,
            const QString& motivo);

// The bookings with these numbers, in one transaction; returns how many were still there
// (another desk may have deleted some).
int cancella(Database& archivio, const std::vector<qint64>& id);

}  // namespace agenda_sql
