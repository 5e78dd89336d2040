/*
 * Writes to extra charges, each inside a Transazione that is confirmed only when every step
 * succeeds; an early return leaves it unconfirmed, so nothing is kept. impostaPagato and elimina
 * read the row first, then ask rifiutoSuPagato whether its money may be given back, and return
 * that refusal text instead of writing.
 */
#include "subscribers/extra_abbonati.h"

#include "archivio/transazione.h"
#include "cash/guardia_cassa.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"

namespace extra_abbonati {

namespace {

// Why money already taken for `e` may not be given back here; empty when it may.
QString rifiutoSuPagato(Database& archivio, const abbonati::Extra& e) {
    // An unpaid extra holds no money, so there is nothing to refuse.
    if (!e.pagato) return QString();
    // Settled by a fee payment: the refusal names that payment's number, which the operator must
    // void instead.
    if (e.idPagamento != 0) return kSaldatoConRetta.arg(e.idPagamento);
    // Paid by hand: the cash guard decides on the extra's own cash period, refusing while that
    // period is closed.
    return guardia_cassa::rifiuto(archivio, {e.idCassa});
}

}  // namespace

qint64 inserisci(Database& archivio, const abbonati::Extra& extra, const QString& utente) {
    Transazione t(archivio);
    const qint64 id = pagamenti_rette_sql::inserisciExtra(archivio, extra, utente);
    t.conferma();
    return id;
}

Esito impostaPagato(Database& archivio, qint64 id, bool pagato, const QString& utente) {
    Transazione t(archivio);
    const auto prima = pagamenti_rette_sql::unExtra(archivio, id);
    // Gone, or already in the wanted state: an empty Esito, read by the caller as a change made at
    // another desk.
    if (!prima || prima->pagato == pagato) return {};
    if (const QString rifiuto = rifiutoSuPagato(archivio, *prima); !rifiuto.isEmpty())
        return {std::nullopt, rifiuto};
    // A false from the write also means another desk got there first.
    if (!pagamenti_rette_sql::impostaExtraPagato(archivio, id, pagato, utente)) return {};
    // Read again so the result carries the row as stored after the write, with its user mark.
    auto dopo = pagamenti_rette_sql::unExtra(archivio, id);
    t.conferma();
    return {std::move(dopo), {}};
}

Esito elimina(Database& archivio, qint64 id) {
    Transazione t(archivio);
    const auto prima = pagamenti_rette_sql::unExtra(archivio, id);
    if (!prima) return {};
    if (const QString rifiuto = rifiutoSuPagato(archivio, *prima); !rifiuto.isEmpty())
        return {std::nullopt, rifiuto};
    if (!pagamenti_rette_sql::eliminaExtra(archivio, id)) return {};
    t.conferma();
    // The row as it was before the delete, for the window to show.
    return {prima, {}};
}

}  // namespace extra_abbonati
