#pragma once

#include "subscribers/clienti_sql.h"

// The writes of clienti_sql, for operations only: a window reads through subscribers/clienti_sql.h.
namespace clienti_sql {

// The new subscriber's number, as the insert returned it.
qint64 inserisci(Database& archivio, const abbonati::Cliente& cliente);

// Name, street, town, telephones and notes of the row with `cliente.id`; false when it is gone.
bool aggiorna(Database& archivio, const abbonati::Cliente& cliente);

// The subscriber, its vehicles and their memos, in one transaction; its
// payments stay (they are cash history). False when it was already gone.
bool elimina(Database& archivio, qint64 id);

}  // namespace clienti_sql
