#pragma once

#include "parking/targhe_sql.h"

// The writes of targhe_sql, for operations only: a window reads through parking/targhe_sql.h.
namespace targhe_sql {

// Saves a row; false (nothing written) when another row holds the same plate.
bool salva(Database& archivio, const VoceArchivio& voce);

qint64 aggiungi(Database& archivio, const VoceArchivio& voce);

void elimina(Database& archivio, qint64 id);

}  // namespace targhe_sql
