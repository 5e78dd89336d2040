/*
 * Runs each desk edit of an invoice client through inUnaTransazione around the matching
 * clienti_fatturazione_sql call, and gives back what inUnaTransazione returns. Transaction
 * handling stays in one place, and each call stays a single statement.
 */
#include "invoicing/anagrafica_clienti_fattura.h"

#include "comune/una_transazione.h"
#include "fatture/clienti_fatturazione_scritture.h"
#include "fatture/clienti_fatturazione_sql.h"

namespace anagrafica_clienti_fattura {

qint64 inserisci(Database& archivio, const ClienteFattura& cliente) {
    return inUnaTransazione(archivio, [&] { return clienti_fatturazione_sql::inserisci(archivio, cliente); });
}

bool aggiorna(Database& archivio, const ClienteFattura& cliente) {
    return inUnaTransazione(archivio, [&] { return clienti_fatturazione_sql::aggiorna(archivio, cliente); });
}

// Whether the consent really changes is decided inside clienti_fatturazione_sql::impostaPrivacy;
// this wrapper only carries the request.
bool impostaPrivacy(Database& archivio, qint64 id, bool privacy) {
    return inUnaTransazione(archivio,
                            [&] { return clienti_fatturazione_sql::impostaPrivacy(archivio, id, privacy); });
}

bool elimina(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return clienti_fatturazione_sql::elimina(archivio, id); });
}

}  // namespace anagrafica_clienti_fattura
