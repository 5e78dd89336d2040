#pragma once

#include "settings/impostazioni_tariffe_sql.h"

// The writes of impostazioni_tariffe_sql, for operations only: a window reads through
// settings/impostazioni_tariffe_sql.h.
namespace impostazioni_tariffe_sql {

// Saves every price of the Parametri row `codice` in one transaction; false
// when there is no such row (an empty table changes nothing).
bool salvaListino(Database& archivio, int codice, const Listino& listino);

// Saves description, prices and active mark of one auxiliary tariff; its key
// and letter are never written.
void salvaTariffaAusiliaria(Database& archivio, const TariffaAusiliaria& tariffa);

qint64 aggiungiConvenzione(Database& archivio, const Convenzione& convenzione);

// Switches the active mark and returns the new value.
bool invertiAttiva(Database& archivio, qint64 id);

// Name, base amount and own amount, as the grid edits them.
void salvaConvenzione(Database& archivio, const Convenzione& convenzione);

// Refused (false, nothing deleted) while a vehicle under it is still inside.
bool eliminaConvenzione(Database& archivio, qint64 id);

}  // namespace impostazioni_tariffe_sql
