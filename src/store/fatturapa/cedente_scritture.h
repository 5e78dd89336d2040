#pragma once

#include "fatturapa/cedente_sql.h"

// The writes of cedente_sql, for operations only: a window reads through fatturapa/cedente_sql.h.
namespace cedente_sql {

// Updates the row read (id), or adds the first one when id is 0; false when
// the row is gone, or when another desk added the first row meanwhile.
bool salva(Database& archivio, const Cedente& cedente);

}  // namespace cedente_sql
