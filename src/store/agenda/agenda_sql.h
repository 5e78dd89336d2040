#pragma once

#include "agenda/agenda.h"

#include <QDate>
#include <QStringList>
#include <vector>

class Database;

// The appointments (Agenda). Throw ErroreArchivio.
namespace agenda_sql {

// The bookings from `lunedi` to the Sunday after, by day, slot and booking order.
std::vector<agenda::Appuntamento> settimana(Database& archivio, const QDate& lunedi);

// One row per slot, all or none; returns the rows written.
int prenota(Database& archivio, const QDate& giorno, const QStringList& fasce, const QString& nome,
            const QString& motivo);

// The bookings with these numbers, in one transaction; returns how many were still there
// (another desk may have deleted some).
int cancella(Database& archivio, const std::vector<qint64>& id);

// The reasons used so far, ascending, the empty one left out.
QStringList motivi(Database& archivio);

}  // namespace agenda_sql
