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

}  // namespace clienti_fatturazione_sql
