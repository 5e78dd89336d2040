#pragma once

#include "registro/registro_sql.h"

// The writes of registro_sql, for operations only: a window reads through registro/registro_sql.h.
namespace registro_sql {

// Appends an entry in the transaction under way (the caller's Transazione),
// naming the connection's workstation and operator. Throws ErroreArchivio.
void annota(Database& archivio, const Annotazione& annotazione);

// The secret's check and the first entry it signs (the next one written).
void registraSegreto(Database& archivio, const QString& controllo);
// Remembers the point the chain was found sound up to.
void segnaVerificata(Database& archivio, const Testa& testa, const QString& sigillo);

}  // namespace registro_sql
