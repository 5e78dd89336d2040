#pragma once

#include "importazione/sorgente_access.h"

#include <QString>
#include <memory>

// Opens an Access file (Jet 3, Jet 4 or ACE) for reading through libmdb. A file
// that is not one of those, or is damaged or encrypted, throws
// importazione::ErroreLetturaAccess with the reason for the operator. The tables
// it opens share the file's page buffer: read one at a time.
std::unique_ptr<importazione::SorgenteAccess> apriArchivioAccess(const QString& percorso);

namespace archivio_access {
// A Text or Memo value as stored: Jet 3 in Windows-1252, Jet 4 and ACE in UCS-2,
// compressed (0xFF 0xFE, then runs of one-byte characters switched on and off by
// a zero byte) or not.
QString testoJet(const unsigned char* byte, qsizetype quanti, bool jet3);
}  // namespace archivio_access
