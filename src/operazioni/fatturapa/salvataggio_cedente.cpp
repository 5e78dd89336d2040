/*
 * Saves the seller's data through the store inside inUnaTransazione and passes back the store's
 * answer.
 */
#include "fatturapa/salvataggio_cedente.h"

#include "comune/una_transazione.h"
#include "fatturapa/cedente_scritture.h"
#include "fatturapa/cedente_sql.h"

namespace salvataggio_cedente {

bool salva(Database& archivio, const cedente_sql::Cedente& cedente) {
    return inUnaTransazione(archivio, [&] { return cedente_sql::salva(archivio, cedente); });
}

}  // namespace salvataggio_cedente
