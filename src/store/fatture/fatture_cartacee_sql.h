#pragma once

#include "invoicing/fattura_cartacea.h"
#include "subscribers/pagamenti_rette_sql.h"

#include <optional>
#include <vector>

class Database;

// The archive of the paper invoices (traccia_fattura).
namespace fatture_cartacee_sql {}  // namespace fatture_cartacee_sql
