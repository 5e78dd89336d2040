#pragma once

#include "invoicing/cliente_fattura.h"

class Database;

// The invoice clients typed, edited and deleted at the desk, each one
// transaction. Throw ErroreArchivio, and then nothing is written.
namespace anagrafica_clienti_fattura {

qint64 inserisci(Database& archivio, const ClienteFattura& cliente);  // its number
bool aggiorna(Database& archivio, const ClienteFattura& cliente);     // false when it is gone
// Only while the consent is still `!privacy` (another desk may have set it); false when not.
bool impostaPrivacy(Database& archivio, qint64 id, bool privacy);
bool elimina(Database& archivio, qint64 id);

}  // namespace anagrafica_clienti_fattura
