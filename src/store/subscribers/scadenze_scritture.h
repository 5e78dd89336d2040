#pragma once

#include "subscribers/scadenze_sql.h"

// The writes of scadenze_sql, for operations only: a window reads through subscribers/scadenze_sql.h.
namespace scadenze_sql {

// A new memo, active, in a transaction of its own.
void inserisciMemo(Database& archivio, const scadenze::Memo& memo);

// Every memo of the vehicle; how many there were.
int eliminaMemo(Database& archivio, qint64 idMezzo);

}  // namespace scadenze_sql
