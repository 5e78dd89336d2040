#pragma once

#include "invoicing/cliente_fattura.h"

#include <optional>
#include <vector>

class Database;

// The invoice clients (clienti_fatturazione). Each function that writes runs
// in its own transaction and stores the texts as clienti_fattura::perArchivio
// cuts them. Throw ErroreArchivio.
namespace clienti_fatturazione_sql {

// By name; only those whose name contains `testo` (any case) when given.
std::vector<ClienteFattura> elenco(Database& archivio, const QString& testo = QString());
std::optional<ClienteFattura> cliente(Database& archivio, qint64 id);

// A client typed in the new-client window; returns its number.
qint64 inserisci(Database& archivio, const ClienteFattura& cliente);
// A row edited in the list: everything but the telephone; false when it is gone.
bool aggiorna(Database& archivio, const ClienteFattura& cliente);
// Sets the consent only while it is still `!privacy` (another desk may have
// set it meanwhile); false when nothing changed.
bool impostaPrivacy(Database& archivio, qint64 id, bool privacy);
bool elimina(Database& archivio, qint64 id);

}  // namespace clienti_fatturazione_sql
