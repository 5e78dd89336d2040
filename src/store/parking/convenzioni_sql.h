#pragma once

#include "parking/convenzione.h"

#include <optional>
#include <vector>

class Database;

// Reading the conventions: every query of Le_Convenzioni reads the whole row here.
namespace convenzioni_sql {

// All of them, or only the active ones, by name.
std::vector<Convenzione> tutte(Database& archivio);
std::vector<Convenzione> attive(Database& archivio);
// Any convention, active or not, by its number.
std::optional<Convenzione> una(Database& archivio, qint64 id);
bool esisteAttiva(Database& archivio);

}  // namespace convenzioni_sql
