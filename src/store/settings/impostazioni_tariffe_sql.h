#pragma once

#include "parking/convenzione.h"
#include "parking/listino.h"
#include "parking/tariffe.h"

#include <QString>
#include <vector>

class Database;

// What the options window saves of the prices, and the conventions registry.
namespace impostazioni_tariffe_sql {

// The holiday table, by month and day.
std::vector<tariffe::Festa> festivita(Database& archivio);

}  // namespace impostazioni_tariffe_sql
