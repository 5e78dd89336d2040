#pragma once

#include "subscribers/abbonamenti_sql.h"

// The writes of abbonamenti_sql, for operations only: a window reads through subscribers/abbonamenti_sql.h.
namespace abbonamenti_sql {

// In the caller's transaction: the new vehicle, running, with the number the insert returned.
qint64 inserisci(Database& archivio, const abbonati::Mezzo& mezzo);

// Every field an edit may change (not In_essere) of the row with `mezzo.id`; false when it is gone.
bool aggiorna(Database& archivio, const abbonati::Mezzo& mezzo);

// The vehicle and its memos; its payments stay. False when it was already gone.
bool elimina(Database& archivio, qint64 id);

// In the caller's transaction: moves the expiry from `da` to `a` only if it is still `da`
// (another desk may have moved it); false when it was not.
bool spostaScadenza(Database& archivio, qint64 id, const QDate& da, const QDate& a);

// In-place edits of the subscription list: every field of `dopo` an edit may change, the
// period code included, in one transaction with its journal entry, on condition that the
// fee, the period and the expiry are still those of `prima`. False when they are not (or
// the vehicle is gone): nothing is written.
bool correggi(Database& archivio, const abbonati::Mezzo& prima, const abbonati::Mezzo& dopo);

// Stops or restarts a subscription; false when it already was so (or is gone).
bool impostaInEssere(Database& archivio, qint64 id, bool inEssere);

}  // namespace abbonamenti_sql
