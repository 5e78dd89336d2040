#pragma once

#include <QString>

class Database;

// Shared routines that read the database.

// The label of a category or tariff letter: the six fixed categories, or the
// description of the auxiliary tariff with that letter; empty otherwise.
QString descrivi_categoria(Database& archivio, const QString& lettera);
// Header line 1-5 of the receipts (Settaggi_fissi); empty when missing.
QString leggi_riga_ditta(Database& archivio, int riga);
// True when a cash period is open.
bool cassa_aperta(Database& archivio);
