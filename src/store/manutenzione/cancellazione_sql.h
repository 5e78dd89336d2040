#pragma once

#include <QDate>
#include <vector>

class Avanzamento;
class Database;

// The deletion of old history from the frame "Cancellazione....". Each call is
// one transaction and writes its journal entry.
namespace cancellazione_sql {

// The distinct days of the stays, newest first.
std::vector<QDate> giorniDelleSoste(Database& archivio);

struct Esito {
    int soste = 0;                // deleted
    int conservate = 0;           // in the range but kept: still inside, or booked to an open cash period
    int pagamenti = 0;            // further payments of the stays deleted, deleted with them
    int pagamentiConservati = 0;  // further payments of the stays kept
};

// The stays of the days from `da` to `a` (both included, a reversed range is swapped;
// both invalid: every day), their further payments and owner details, then the
// whole plate history, which is left holding its seed row. Stays still inside
// and stays booked to an open cash period are kept. Given an Avanzamento, it counts
// the stays deleted and may be cancelled only until the first row goes.
Esito cancellaSoste(Database& archivio, QDate da, QDate a, Avanzamento* avanzamento = nullptr);

struct EsitoAbbonati {
    int abbonati = 0;             // deleted, with their vehicles and memos
    int veicoli = 0;              // deleted with them
    int pagamentiConservati = 0;  // subscription payments, kept as cash history
};

// Every subscriber with their vehicles and memos. Their subscription payments
// stay: they are the cash history.
EsitoAbbonati cancellaAbbonati(Database& archivio, Avanzamento* avanzamento = nullptr);

}  // namespace cancellazione_sql
