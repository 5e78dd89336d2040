#pragma once

#include "subscribers/pagamenti_rette_sql.h"

// The writes of pagamenti_rette_sql, for operations only: a window reads through
// subscribers/pagamenti_rette_sql.h.
namespace pagamenti_rette_sql {

// In the caller's transaction: the new payment's number, as the insert returned it.
qint64 inserisci(Database& archivio, const abbonati::Pagamento& pagamento);

// In the caller's transaction: false when it was already gone.
bool elimina(Database& archivio, qint64 id);

// Puts the payments into the invoice `fattura`, each only while it is on no invoice
// (or on this same one: a reprint under its number). When one is not, nothing is
// marked and it comes back; the caller's transaction must not go on.
std::optional<NonFatturabile> segnaFatturati(Database& archivio, const std::vector<qint64>& ids,
                                             const QString& fattura);

// In the caller's transaction: the extras a fee payment settled are owed again (the
// payment is being taken back); returns them as they were.
std::vector<abbonati::Extra> riapriExtraSaldati(Database& archivio, qint64 idPagamento);

// In the caller's transaction: marks exactly these extras paid by the fee payment
// `idPagamento`; false when one of them was no longer unpaid (settled meanwhile at another desk).
bool saldaExtra(Database& archivio, const std::vector<abbonati::Extra>& extra, qint64 idPagamento);

// Marks an extra paid or unpaid by hand, by `utente`, with its journal entry; false when it
// already was. Paid by hand it is cash taken now, booked to the period open now.
bool impostaExtraPagato(Database& archivio, qint64 id, bool pagato, const QString& utente);

// A new charge (unpaid) by `utente`, with its journal entry; its number.
qint64 inserisciExtra(Database& archivio, const abbonati::Extra& extra, const QString& utente);

// Deletes an extra with its journal entry; false when it was already gone.
bool eliminaExtra(Database& archivio, qint64 id);

}  // namespace pagamenti_rette_sql
