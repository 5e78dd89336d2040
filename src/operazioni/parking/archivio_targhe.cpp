/*
 * Each plate archive write from targhe_sql runs in its own transaction through inUnaTransazione,
 * and what the write returns is passed back.
 */
#include "parking/archivio_targhe.h"

#include "comune/una_transazione.h"
#include "parking/targhe_scritture.h"

namespace archivio_targhe {

bool salva(Database& archivio, const targhe_sql::VoceArchivio& voce) {
    return inUnaTransazione(archivio, [&] { return targhe_sql::salva(archivio, voce); });
}

qint64 aggiungi(Database& archivio, const targhe_sql::VoceArchivio& voce) {
    return inUnaTransazione(archivio, [&] { return targhe_sql::aggiungi(archivio, voce); });
}

void elimina(Database& archivio, qint64 id) {
    inUnaTransazione(archivio, [&] { targhe_sql::elimina(archivio, id); });
}

}  // namespace archivio_targhe
