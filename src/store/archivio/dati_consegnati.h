#pragma once

class Database;

// The rows a new database is delivered with: prices, auxiliary tariffs,
// tariff kinds, receipt header, invoice counter, company data, holidays and
// the administrator (whose password the installation sets).
namespace dati_consegnati {
void inserisci(Database& archivio);
}
