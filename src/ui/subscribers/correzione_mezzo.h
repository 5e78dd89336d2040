#pragma once

#include "subscribers/abbonati.h"

class QWidget;
struct Programma;

// Edits of a subscription vehicle made from a window that shows it: written only
// while the fee, the period and the expiry are still those the operator saw, since
// another desk may have taken a payment in between.
namespace correzione_mezzo {

// Tells the operator that another desk changed the vehicle first and nothing was written.
void avvisaCambiato(Programma& programma);

// Writes `dopo` over the vehicle shown as `prima`; false, with the operator told, when
// another desk changed it first or the archive failed. An expiry moved without a payment
// needs the administrator's consent first. The caller reloads either way.
bool scrivi(Programma& programma, const abbonati::Mezzo& prima, const abbonati::Mezzo& dopo);

// "Modifica Tipo abbonamento" on the vehicle shown: the period, and the expiry when the
// operator counted a new one, written as scrivi does; confirmed unchanged, nothing is
// written. False only when the operator closed the dialog; otherwise the caller
// reloads, whether it was written or not.
bool modificaTipo(Programma& programma, const abbonati::Mezzo& mezzo, QWidget* genitore);

}  // namespace correzione_mezzo
