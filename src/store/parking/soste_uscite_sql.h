#pragma once

#include "parking/soggiorno.h"

#include <QDate>
#include <functional>

class Database;

// The stays that have left over a span of days, by their payment day (the
// entry day when they have none), read one at a time so a month of a busy
// garage never sits in memory.
namespace soste_uscite_sql {

int quante(Database& archivio, const QDate& dal, const QDate& al);

// `fai` is called for each stay in order of number; returning false stops the reading.
void perOgni(Database& archivio, const QDate& dal, const QDate& al,
             const std::function<bool(const Soggiorno&)>& fai);

}  // namespace soste_uscite_sql
