#pragma once

#include "printing/modello_report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The weekly appointment book: quarter-hour slots, the week list and what
// each cell of the week shows.
namespace agenda {

// One booked slot (a row of Agenda).
struct Appuntamento {
    qint64 id = 0;
    QDate giorno;
    QString ora;          // the slot label, "09.15"
    QString descrizione;  // the customer's name as typed
    QString note;         // the reason
};

// "08.00" to "20.30" every quarter of an hour, with "15.20" in place of
// 15.30: bookings already stored under that label must keep their row.
const QStringList& fasce();

QDate lunediDi(const QDate& giorno);
// The seven Mondays before the week of `oggi`, its Monday and the 29 after (37).
std::vector<QDate> settimane(const QDate& oggi);
// "29/12/25   Lunedì"
QString voceSettimana(const QDate& lunedi);
// "Lunedì (29/12/2025)"
QString intestazioneGiorno(const QDate& giorno);

// The labels from `prima` to `ultima` (in either order); empty when either is no slot.
QStringList fasceTra(const QString& prima, const QString& ultima);

enum class Colore {
    Libera,
    Semplice,       // a booking whose slot above is free
    Continuazione,  // the same text as the cell above: one booking over several slots
    Diversa,        // under a different booking
};

struct Cella {
    QString testo;
    Colore colore = Colore::Libera;
    std::vector<qint64> id;  // the bookings in it (two desks may book one slot)
};

// The week from `lunedi`: celle[riga][giorno], one row per slot and seven days.
// Bookings outside the week or with an unknown label are left out.
std::vector<std::vector<Cella>> settimana(const QDate& lunedi, const std::vector<Appuntamento>& appuntamenti,
                                          bool dettagli);

// The bookings of `giorno` stored in exactly these slots.
std::vector<qint64> daCancellare(const std::vector<Appuntamento>& appuntamenti, const QDate& giorno,
                                 const QStringList& fasceScelte);

// What the printed week reads: one row per slot (the label and the seven cells,
// each on one line) and the days' headings.
DatiReport datiSettimana(const QDate& lunedi, const std::vector<std::vector<Cella>>& celle);
// One day of the week (0 = Monday).
DatiReport datiGiorno(const QDate& lunedi, const std::vector<std::vector<Cella>>& celle, int giorno);

}  // namespace agenda
