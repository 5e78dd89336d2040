#pragma once

#include "cash/cassa_sql.h"

// The writes of cassa_sql, for operations only: a window reads through cash/cassa_sql.h.
namespace cassa_sql {

// Opens a period, unless one is open already, on this desk or another: then
// nothing is written and the open one is returned in `giaAperto`.
std::optional<qint64> apri(Database& archivio, qint64 idOperatore, const QString& operatore,
                           const QDateTime& apertura, const Importo& cifra, const QString& note,
                           std::optional<Periodo>* giaAperto);

// Closes an open period; false when it was no longer open (closed meanwhile
// elsewhere). The table is locked as for an opening, so no stay is booked to
// the period while it closes; `totali` receives what it counts and `chiuso`
// the row as closed, both read in the same transaction. The row keeps where
// the journal stood, the closing's own entry included.
bool chiudi(Database& archivio, qint64 id, const QDateTime& chiusura, const Importo& cifra,
            Totali* totali = nullptr, Periodo* chiuso = nullptr);

// The same with the drawer counted blind: refused, with nothing written, when the
// period is no longer open or took money since the expected cash was shown (then
// `totali` holds what it took, as read with the refusal).
enum class EsitoConteggio { Chiusa, NonAperta, AttesoCambiato };
EsitoConteggio chiudiContata(Database& archivio, qint64 id, const QDateTime& chiusura,
                             const Conteggio& conteggio, Totali* totali = nullptr, Periodo* chiuso = nullptr);

// Taken by a booking in its transaction before it reads the open period: it
// waits for an opening or closing under way, and they wait for it.
void attendiAperturaOChiusura(Database& archivio);

// In the caller's transaction: the period money taken now is booked to, read after
// any opening or closing under way (0 when none is open).
qint64 perIncasso(Database& archivio);

// Reopens a closed period, keeping its closing date and amount; refused (with
// the open one in `giaAperto`) while another period is open.
bool riapri(Database& archivio, qint64 id, std::optional<Periodo>* giaAperto);

}  // namespace cassa_sql
