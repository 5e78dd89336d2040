#pragma once

#include "fatture/fatture_cartacee_sql.h"

// The writes of fatture_cartacee_sql, for operations only: a window reads through
// fatture/fatture_cartacee_sql.h.
namespace fatture_cartacee_sql {

// Writes the invoice's lines and puts the subscription payments into it, all in one
// transaction: nothing is written, and the payment comes back, when one is gone or
// on another invoice already. Throws ErroreArchivio.
std::optional<pagamenti_rette_sql::NonFatturabile> archivia(
    Database& archivio, const fattura_cartacea::Testata& testata,
    const std::vector<fattura_cartacea::RigaArchiviata>& righe, const std::vector<qint64>& idPagamenti);

}  // namespace fatture_cartacee_sql
