#pragma once

#include "fatture/clienti_fatturazione_sql.h"

// The writes of clienti_fatturazione_sql, for operations only: a window reads through
// fatture/clienti_fatturazione_sql.h.
namespace clienti_fatturazione_sql {

// A client typed in the new-client window; returns its number.
qint64 inserisci(Database& archivio, const ClienteFattura& cliente);

// A row edited in the list: everything but the telephone; false when it is gone.
bool aggiorna(Database& archivio, const ClienteFattura& cliente);

// Sets the consent only while it is still `!privacy` (another desk may have
// set it meanwhile); false when nothing changed.
bool impostaPrivacy(Database& archivio, qint64 id, bool privacy);

bool elimina(Database& archivio, qint64 id);

}  // namespace clienti_fatturazione_sql
