/*
 * Runs each change to customers, vehicles and reminders in a transaction of its own, through
 * inUnaTransazione, and passes back the SQL layer's result unchanged. None of these calls writes a
 * journal entry. If the SQL layer throws, the transaction is not committed.
 */
#include "subscribers/anagrafica_abbonati.h"

#include "comune/una_transazione.h"
#include "subscribers/abbonamenti_scritture.h"
#include "subscribers/abbonamenti_sql.h"
#include "subscribers/clienti_scritture.h"
#include "subscribers/clienti_sql.h"
#include "subscribers/scadenze_scritture.h"
#include "subscribers/scadenze_sql.h"

namespace anagrafica_abbonati {

qint64 inserisciCliente(Database& archivio, const abbonati::Cliente& cliente) {
    return inUnaTransazione(archivio, [&] { return clienti_sql::inserisci(archivio, cliente); });
}

bool aggiornaCliente(Database& archivio, const abbonati::Cliente& cliente) {
    return inUnaTransazione(archivio, [&] { return clienti_sql::aggiorna(archivio, cliente); });
}

bool eliminaCliente(Database& archivio, qint64 id) {
    return inUnaTransazione(archivio, [&] { return clienti_sql::elimina(archivio, id); });
}

// Both the old and the new vehicle record are handed to abbonamenti_sql::correggi, which receives
// the vehicle as it was along with its new values.
bool correggiMezzo(Database& archivio, const abbonati::Mezzo& prima, const abbonati::Mezzo& dopo) {
    return inUnaTransazione(archivio, [&] { return abbonamenti_sql::correggi(archivio, prima, dopo); });
}

// Sets the mark to the value given; it does not toggle it.
bool impostaInEssere(Database& archivio, qint64 idMezzo, bool inEssere) {
    return inUnaTransazione(archivio,
                            [&] { return abbonamenti_sql::impostaInEssere(archivio, idMezzo, inEssere); });
}

bool eliminaMezzo(Database& archivio, qint64 idMezzo) {
    return inUnaTransazione(archivio, [&] { return abbonamenti_sql::elimina(archivio, idMezzo); });
}

void inserisciMemo(Database& archivio, const scadenze::Memo& memo) {
    inUnaTransazione(archivio, [&] { scadenze_sql::inserisciMemo(archivio, memo); });
}

// Takes a vehicle id, not a reminder id, and passes back the int that scadenze_sql::eliminaMemo
// returns.
int eliminaMemo(Database& archivio, qint64 idMezzo) {
    return inUnaTransazione(archivio, [&] { return scadenze_sql::eliminaMemo(archivio, idMezzo); });
}

}  // namespace anagrafica_abbonati
