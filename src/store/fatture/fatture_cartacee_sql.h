#pragma once

#include "invoicing/fattura_cartacea.h"

#include <vector>

class Database;

// The archive of the paper invoices (traccia_fattura).
namespace fatture_cartacee_sql {

// Writes the invoice's lines and marks the invoiced subscription payments,
// all in one transaction: nothing is written when a payment is gone.
// Throws ErroreArchivio.
void archivia(Database& archivio, const fattura_cartacea::Testata& testata,
              const std::vector<fattura_cartacea::RigaArchiviata>& righe,
              const std::vector<qint64>& idPagamenti);

}  // namespace fatture_cartacee_sql
