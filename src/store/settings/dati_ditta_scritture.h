#pragma once

#include "settings/dati_ditta_sql.h"

// The writes of dati_ditta_sql, for operations only: a window reads through settings/dati_ditta_sql.h.
namespace dati_ditta_sql {

// Writes the five lines in place, an empty one as a single blank (receipts print
// an empty line there); with no row yet it inserts one.
void salvaRighe(Database& archivio, const std::array<QString, 5>& righe);

// False when kMassimoAliquote rates exist already (also when another desk just added one).
bool aggiungiAliquota(Database& archivio, const QString& descrizione, const QString& iva);

bool eliminaAliquota(Database& archivio, qint64 id);

}  // namespace dati_ditta_sql
