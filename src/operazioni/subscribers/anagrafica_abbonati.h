#pragma once

#include "subscribers/abbonati.h"
#include "subscribers/scadenze.h"

class Database;

// Subscribers, their vehicles and memos as the operator edits them, each one
// transaction. A vehicle's correction is written only while its fee, period and
// expiry are still those the operator saw, and journalled; an expiry moved with
// no payment needs the administrator's consent, asked by the window first.
// Throw ErroreArchivio, and then nothing is written.
namespace anagrafica_abbonati {

qint64 inserisciCliente(Database& archivio, const abbonati::Cliente& cliente);  // its number
bool aggiornaCliente(Database& archivio, const abbonati::Cliente& cliente);     // false when it is gone
// The subscriber with their vehicles and memos; their payments stay.
bool eliminaCliente(Database& archivio, qint64 id);

// False when another desk changed the vehicle first (or it is gone): nothing written.
bool correggiMezzo(Database& archivio, const abbonati::Mezzo& prima, const abbonati::Mezzo& dopo);
// Stops or restarts a subscription; false when it already was so.
bool impostaInEssere(Database& archivio, qint64 idMezzo, bool inEssere);
// The vehicle and its memos; its payments stay.
bool eliminaMezzo(Database& archivio, qint64 idMezzo);

void inserisciMemo(Database& archivio, const scadenze::Memo& memo);
int eliminaMemo(Database& archivio, qint64 idMezzo);  // how many went

}  // namespace anagrafica_abbonati
