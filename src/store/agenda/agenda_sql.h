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

// The reasons used so far, ascending, the empty one left out.
QStringList motivi(Database& archivio);

}  // namespace agenda_sql
