#pragma once

#include "parking/targhe_sql.h"

// The plate archive's rows edited, added and deleted from its list, each one
// transaction. Throw ErroreArchivio, and then nothing is written.
namespace archivio_targhe {

bool salva(Database& archivio, const targhe_sql::VoceArchivio& voce);  // false when it is gone
qint64 aggiungi(Database& archivio, const targhe_sql::VoceArchivio& voce);
void elimina(Database& archivio, qint64 id);

}  // namespace archivio_targhe
