#pragma once

#include "subscribers/abbonati.h"
#include "subscribers/pagamenti_rette.h"

#include <QStringList>
#include <vector>

class Database;
class ServizioRicevute;
struct Programma;

// The receipts of a subscription fee, printed by the subscription list and the
// expirations window. They read the company lines at print time and take the
// greetings switch from the receipt service. A database failure is told to
// the operator; the payment recorded before stays recorded.
namespace ricevute_abbonamento {

// The receipt of a fee just recorded from the subscription list: 80 columns in
// two copies, each its own job. It shows what the payment wrote: the new
// expiry and the extras it settled.
void stampaRicevutaMensile(Programma& programma, ServizioRicevute& ricevute,
                           const pagamenti_rette::Registrato& registrato);
// The same on an A6 sheet: two halves and the cut line in one job, no extras.
void stampaRicevutaMensileA6(Programma& programma, ServizioRicevute& ricevute,
                             const pagamenti_rette::Registrato& registrato);
// One of the two above, as the "A6" setting of "Stampa_Su" says.
void stampaRicevutaRetta(Programma& programma, ServizioRicevute& ricevute,
                         const pagamenti_rette::Registrato& registrato);

// The expirations window at the batch confirmation: the receipt of one
// recorded fee, two copies.
void stampaRicevutaScadenza(Programma& programma, ServizioRicevute& ricevute,
                            const pagamenti_rette::Registrato& registrato);

// A row of the expirations window as it is shown, for the reprint.
struct RigaMostrata {
    QString cliente;
    abbonati::Mezzo mezzo;  // its expiry the one shown
};
// The reprint button of the expirations window: two copies of every row, in the
// order given, with the expiry as shown and the vehicle's unpaid extras read now.
void ristampaRicevuteScadenze(Programma& programma, ServizioRicevute& ricevute,
                              const std::vector<RigaMostrata>& righe);

// The receipt lines of a vehicle's unpaid extras, newest first. Throws ErroreArchivio.
QStringList righeExtraNonPagati(Database& archivio, qint64 idMezzo);

}  // namespace ricevute_abbonamento
