#pragma once

#include "cash/movimenti_contanti_sql.h"

// The writes of movimenti_contanti_sql, for operations only: a window reads
// through cash/movimenti_contanti_sql.h.
namespace movimenti_contanti_sql {

// In the caller's transaction, journalled there; returns the new row's number.
qint64 registra(Database& archivio, const Movimento& movimento);

}  // namespace movimenti_contanti_sql
