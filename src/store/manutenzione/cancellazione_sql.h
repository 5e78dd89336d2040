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

struct EsitoAbbonati {
    int abbonati = 0;             // deleted, with their vehicles and memos
    int veicoli = 0;              // deleted with them
    int pagamentiConservati = 0;  // subscription payments, kept as cash history
};

}  // namespace cancellazione_sql
