#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The length of a subscription period and the step of its expiry, one period
// forward when a fee is paid and back when that payment is cancelled.
namespace periodi {

// The stored code is the enum's value ("0" to "5" in Mezzo.tipo_abbonamento).
enum class Periodo {
    Mensile = 0,
    Settimanale = 1,
    Quindicinale = 2,
    Trimestrale = 3,
    Semestrale = 4,
    Annuale = 5,
};

// Nothing for a code outside 0-5: no expiry can be computed for it, and the
// caller says so with messaggioCodiceSconosciuto().
std::optional<Periodo> daCodice(int codice);
// The stored text ("3", " 3 "); nothing when it is not one of the six codes.
std::optional<Periodo> daTesto(const QString& codice);
int codice(Periodo periodo);
QString nome(Periodo periodo);  // "Mensile", "Settimanale", ...
QString messaggioCodiceSconosciuto(const QString& codice);

// The expiry one period after `scadenza`.
//
// Weeks and fortnights add 7 and 15 days. Months keep the subscription's own
// day, `giornoAncora` (the day of its start date, Mezzo.Data_Inizio; without
// one, the expiry's own day), cut back to the end of a shorter month, so a
// month end does not drift: anchored on 31, 31/01 gives 29/02, then 31/03 and
// 30/04 (adding a month to 29/02 would give 29/03).
//
// An expiry off the anchor's rhythm (moved by hand to the 15th of a subscription
// started on the 31st) keeps its own day from there on.
QDate prossimaScadenza(const QDate& scadenza, int giornoAncora, Periodo periodo);

// The expiry one period before `scadenza`, the inverse of prossimaScadenza:
// for every expiry that prossimaScadenza can give, with the same anchor,
// prossimaScadenza(scadenzaPrecedente(s)) == s. It needs only the current
// expiry, the anchor and the period, and gives back exactly the expiry before
// a payment that was on the anchor's rhythm: 29/02 goes back to 31/01 with
// anchor 31 and to 29/01 with anchor 29.
// Where two expiries lead to the same one, the one on the anchor's rhythm is
// taken: 29/01 (moved there by hand) and 31/01 both lead to 29/02 with anchor
// 31, and 29/02 goes back to 31/01.
QDate scadenzaPrecedente(const QDate& scadenza, int giornoAncora, Periodo periodo);

}  // namespace periodi
