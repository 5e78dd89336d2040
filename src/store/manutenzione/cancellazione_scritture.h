#pragma once

#include "manutenzione/cancellazione_sql.h"

// The writes of cancellazione_sql, for operations only: a window reads through
// manutenzione/cancellazione_sql.h.
namespace cancellazione_sql {

// The stays of the days from `da` to `a` (both included, a reversed range is swapped;
// both invalid: every day), their further payments and owner details, then the
// whole plate history, which is left holding its seed row. Stays still inside
// and stays booked to an open cash period are kept. Given an Avanzamento, it counts
// the stays deleted and may be cancelled only until the first row goes.
Esito cancellaSoste(Database& archivio, QDate da, QDate a, Avanzamento* avanzamento = nullptr);

// Every subscriber with their vehicles and memos. Their subscription payments
// stay: they are the cash history.
EsitoAbbonati cancellaAbbonati(Database& archivio, Avanzamento* avanzamento = nullptr);

}  // namespace cancellazione_sql
