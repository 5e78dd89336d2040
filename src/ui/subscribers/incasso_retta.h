#pragma once

#include <QDate>
#include <QString>

class ServizioRicevute;
struct Programma;

// Taking a subscription fee, and taking it back, from a window that shows the vehicle:
// the questions asked first, the refusal or failure told, the receipt printed.
namespace incasso_retta {

// "CONFERMI IL PAGAMENTO?" followed by `chi`, asked under `titolo`, and once more when the
// expiry has not come yet; then the fee due on `vista`, the expiry the operator sees, in
// the cash period open now, and its receipt when `ricevuta`. False when the operator said
// no; otherwise the caller reloads, whether the fee was taken or not.
bool conferma(Programma& programma, ServizioRicevute& ricevute, const QString& titolo, const QString& chi,
              qint64 idMezzo, const QDate& vista, bool ricevuta);

// The last fee taken back, asked first, if the expiry is still `scadenza`. False when the
// operator said no; otherwise the caller reloads.
bool annulla(Programma& programma, qint64 idMezzo, const QDate& scadenza);

}  // namespace incasso_retta
