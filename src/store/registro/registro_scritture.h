#pragma once

#include "registro/registro_sql.h"

// The writes of registro_sql, for operations only: a window reads through registro/registro_sql.h.
namespace registro_sql {

// Appends an entry in the transaction under way (the caller's Transazione),
// naming the connection's workstation and operator. Throws ErroreArchivio.
void annota(Database& archivio, const Annotazione& annotazione);

}  // namespace registro_sql
