#pragma once

#include "manutenzione/copie_archivio.h"

// The writes of copie_archivio, for operations only: a window reads through manutenzione/copie_archivio.h.
namespace copie_archivio {

// Replaces the SQLite archive `fileArchivio` with `sorgente` after checking it
// (valid, intact, schema not newer than this program's). A dated copy of the
// current archive is kept first in the same folder; its path is returned.
// The backup is brought into a work copy beside the archive, where the stay
// counter is raised to the highest number the replaced archive gave (a customer
// may hold a receipt with it), then written over the archive in one step.
// An archive another desk is writing, or one that cannot be written, is
// refused with its cause. The program must end afterwards: its connection
// still holds the old pages' cache.
// Refused on PostgreSQL (pg_restore belongs on the server).
QString ripristina(Database& archivio, const QString& fileArchivio, const QString& sorgente,
                   const QDateTime& adesso, Avanzamento* avanzamento = nullptr);

}  // namespace copie_archivio
