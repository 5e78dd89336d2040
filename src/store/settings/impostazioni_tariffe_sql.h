#pragma once

#include "parking/convenzione.h"
#include "parking/listino.h"
#include "parking/tariffe.h"

#include <QString>
#include <vector>

class Database;

// What the options window saves of the prices, and the conventions registry.
namespace impostazioni_tariffe_sql {

// Saves every price of the Parametri row `codice` in one transaction; false
// when there is no such row (an empty table changes nothing).
bool salvaListino(Database& archivio, int codice, const Listino& listino);

// Saves description, prices and active mark of one auxiliary tariff; its key
// and letter are never written.
void salvaTariffaAusiliaria(Database& archivio, const TariffaAusiliaria& tariffa);

// The holiday table, by month and day.
std::vector<tariffe::Festa> festivita(Database& archivio);

qint64 aggiungiConvenzione(Database& archivio, const Convenzione& convenzione);
// Switches the active mark and returns the new value.
bool invertiAttiva(Database& archivio, qint64 id);
// Name, base amount and own amount, as the grid edits them.
void salvaConvenzione(Database& archivio, const Convenzione& convenzione);
// Refused (false, nothing deleted) while a vehicle under it is still inside.
bool eliminaConvenzione(Database& archivio, qint64 id);

}  // namespace impostazioni_tariffe_sql
