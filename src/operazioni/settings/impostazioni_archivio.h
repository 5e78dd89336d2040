#pragma once

#include "parking/convenzione.h"
#include "parking/listino.h"
#include "parking/tariffe.h"

#include <QString>
#include <array>

class Database;

// What the options window and the conventions registry save in the archive:
// prices, auxiliary tariffs, conventions, receipt header lines and VAT rates.
// Each one transaction. Throw ErroreArchivio, and then nothing is written.
namespace impostazioni_archivio {

// False when there is no such price row.
bool salvaListino(Database& archivio, int codice, const Listino& listino);
void salvaTariffaAusiliaria(Database& archivio, const TariffaAusiliaria& tariffa);

qint64 aggiungiConvenzione(Database& archivio, const Convenzione& convenzione);
// The new value of the active mark.
bool invertiAttiva(Database& archivio, qint64 id);
void salvaConvenzione(Database& archivio, const Convenzione& convenzione);
// Refused (false) while a vehicle under it is still inside.
bool eliminaConvenzione(Database& archivio, qint64 id);

void salvaRigheDitta(Database& archivio, const std::array<QString, 5>& righe);
// False when the rates are already as many as allowed.
bool aggiungiAliquota(Database& archivio, const QString& descrizione, const QString& iva);
bool eliminaAliquota(Database& archivio, qint64 id);

}  // namespace impostazioni_archivio
