#pragma once

#include "cards/tessere_sql.h"

// The writes of tessere_sql, for operations only: a window reads through cards/tessere_sql.h.
namespace tessere_sql {

// Issues `nuova` with its initial amount as balance and as first top-up;
// nothing when an active card has its code (checked in the transaction, and
// by the database against another desk). Returns the new card's id.
std::optional<qint64> emetti(Database& archivio, const Tessera& nuova);

// Adds a positive amount to an active card, with its history row; false,
// and nothing written, when the card is no longer active.
bool ricarica(Database& archivio, qint64 id, const QDate& giorno, const QString& ora, const Importo& importo);

// Takes the amount from the card only while it is active and its balance
// covers it; otherwise nothing changes. `saldo` receives the balance after
// (or, refused, the balance the card has). Joins the caller's transaction, if any
// (the exit of a stay paid by card).
EsitoAddebito addebita(Database& archivio, const Addebito& addebito, Importo* saldo = nullptr);

// Disabling appends "~" to the code, so the code can be given to a new card.
bool disattiva(Database& archivio, qint64 id);

// Refused while another active card has the code without its "~".
EsitoRiattivazione riattiva(Database& archivio, qint64 id);

// The card goes; its history rows stay.
bool elimina(Database& archivio, qint64 id);

}  // namespace tessere_sql
