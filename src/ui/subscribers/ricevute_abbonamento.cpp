/*
 * Prints the receipts of a subscription fee. Each public function builds one or more
 * ricevute_abbonati::Retta rows and passes stampa a lambda that composes the document from a
 * style. stampa reads the style from the archive, sets its greetings from the receipt service, and
 * hands the composed document to that service. An ErroreArchivio thrown anywhere in that sequence
 * is caught and shown to the operator, including the extras read during a reprint.
 * stampaRicevutaRetta chooses between the thermal and the A6 layout from the A6 setting, and
 * nothing here writes to the database.
 */
#include "subscribers/ricevute_abbonamento.h"

#include "archivio/errore_archivio.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "printing/ServizioRicevute.h"
#include "printing/ricevute_abbonati.h"
#include "shell/programma.h"
#include "subscribers/pagamenti_rette_sql.h"
#include "subscribers/stile_ricevute_abbonati.h"

#include <functional>

namespace ricevute_abbonamento {

namespace {

// Builds the receipt row from what the payment recorded: the amount paid, the new expiry and the
// extras it settled. The date comes from the program clock at print time, not from the payment.
ricevute_abbonati::Retta retta(const Programma& programma, const pagamenti_rette::Registrato& r) {
    return {programma.orologio.oggi(), r.cliente, r.mezzo, r.pagamento.importo, r.nuovaScadenza, r.extra};
}

// Composes with the company lines read now and hands the document over; a
// failed read is told, the payment stays as recorded.
void stampa(Programma& programma, ServizioRicevute& ricevute,
            const std::function<DocumentoStampa(const ricevute_abbonati::Stile&)>& componi) {
    // The style is read before anything else, so a failed read stops the job before a document
    // reaches the receipt service.
    try {
        ricevute_abbonati::Stile stile = stileRicevuteAbbonati(programma.archivio);
        // Greetings come from the receipt service and override whatever the archive read put in
        // the style.
        stile.auguri = ricevute.auguri();
        ricevute.stampa(componi(stile));
    } catch (const ErroreArchivio& e) {
        // Nothing is rethrown, so the caller goes on as if the print had been attempted.
        programma.mostraErrore(e);
    }
}

}  // namespace

void stampaRicevutaMensile(Programma& programma, ServizioRicevute& ricevute,
                           const pagamenti_rette::Registrato& registrato) {
    const auto r = retta(programma, registrato);
    // The lambda captures r by reference; this holds because stampa calls it before returning,
    // while r is still in scope.
    stampa(programma, ricevute, [&r](const auto& s) { return ricevute_abbonati::rettaTermica(s, r); });
}

void stampaRicevutaMensileA6(Programma& programma, ServizioRicevute& ricevute,
                             const pagamenti_rette::Registrato& registrato) {
    const auto r = retta(programma, registrato);
    stampa(programma, ricevute, [&r](const auto& s) { return ricevute_abbonati::rettaA6(s, r); });
}

void stampaRicevutaRetta(Programma& programma, ServizioRicevute& ricevute,
                         const pagamenti_rette::Registrato& registrato) {
    // The setting is read on every call, so a change takes effect on the next receipt.
    if (programma.impostazioni.leggi(chiavi::A6))
        stampaRicevutaMensileA6(programma, ricevute, registrato);
    else
        stampaRicevutaMensile(programma, ricevute, registrato);
}

void stampaRicevutaScadenza(Programma& programma, ServizioRicevute& ricevute,
                            const pagamenti_rette::Registrato& registrato) {
    // A one-element list, because scadenzaTermica takes a list of rows as the reprint does.
    const std::vector<ricevute_abbonati::Retta> rette{retta(programma, registrato)};
    stampa(programma, ricevute,
           [&rette](const auto& s) { return ricevute_abbonati::scadenzaTermica(s, rette); });
}

void ristampaRicevuteScadenze(Programma& programma, ServizioRicevute& ricevute,
                              const std::vector<RigaMostrata>& righe) {
    // An empty selection reads nothing, prints nothing and shows no error.
    if (righe.empty()) return;
    // The extras are read inside the lambda, so a failed read on any row is caught by stampa and
    // no row is printed.
    stampa(programma, ricevute, [&](const auto& s) {
        std::vector<ricevute_abbonati::Retta> rette;
        for (const RigaMostrata& riga : righe) {
            // the amount and the extras from one read, so the lines add up to it
            auto extra = pagamenti_rette_sql::extraNonPagati(programma.archivio, riga.mezzo.id);
            // The amount is recomputed from the vehicle price and the extras just read, not from
            // any stored payment, and the expiry is the one shown in the row.
            rette.push_back({programma.orologio.oggi(), riga.cliente, riga.mezzo,
                             abbonati::importoDovuto(riga.mezzo.prezzo, extra), riga.mezzo.scadenza,
                             std::move(extra)});
        }
        return ricevute_abbonati::scadenzaTermica(s, rette);
    });
}

// Unlike the print functions, this catches nothing, so ErroreArchivio reaches the caller.
QStringList righeExtraNonPagati(Database& archivio, qint64 idMezzo) {
    return ricevute_abbonati::righeExtra(pagamenti_rette_sql::extraNonPagati(archivio, idMezzo));
}

}  // namespace ricevute_abbonamento
