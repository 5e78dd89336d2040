#pragma once

#include <QString>

#include <optional>

class Database;

// The garage's own company data (Ragione_Sociale_ditta), the seller of its
// electronic invoices: one row, the one with the lowest ID. Throw ErroreArchivio.
namespace cedente_sql {

struct Cedente {
    qint64 id = 0;  // 0: not stored yet
    QString ragioneSociale;
    QString indirizzo;
    QString citta;
    QString cap;
    QString provincia;
    QString nazione;
    QString partitaIva;
    bool operator==(const Cedente&) const = default;
};

std::optional<Cedente> leggi(Database& archivio);

}  // namespace cedente_sql
