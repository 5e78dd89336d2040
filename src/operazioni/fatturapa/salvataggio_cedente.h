#pragma once

#include "fatturapa/cedente_sql.h"

// The seller's data of the electronic invoice, saved from its window in one
// transaction; false when nothing was written. Throws ErroreArchivio.
namespace salvataggio_cedente {

bool salva(Database& archivio, const cedente_sql::Cedente& cedente);

}  // namespace salvataggio_cedente
