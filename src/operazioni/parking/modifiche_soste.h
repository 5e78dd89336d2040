#pragma once

#include "parking/parcheggio_sql.h"
#include "parking/soggiorno.h"

#include <QString>

class Database;

// Edits of a stay still inside that move no money, from the board and its
// dialogs, and the cones: each one transaction. Throw ErroreArchivio, and then
// nothing is written.
namespace modifiche_soste {

// True when the stay left a convention (its category is back to "P").
bool cambiaTipo(Database& archivio, qint64 conta, const TipoSosta& nuovo);
void cambiaCategoria(Database& archivio, qint64 conta, const QString& lettera);
void salvaAnagrafica(Database& archivio, qint64 conta, const parcheggio_sql::Anagrafica& dati);
// Gives cone `numero` to the stay, freeing the one it had.
void assegnaBirillo(Database& archivio, qint64 conta, int numero);
// Every cone made again, 1..quanti, all free.
void rigeneraBirilli(Database& archivio, int quanti);

}  // namespace modifiche_soste
