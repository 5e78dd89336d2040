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
// Updates the row read (id), or adds the first one when id is 0; false when
// the row is gone, or when another desk added the first row meanwhile.
bool salva(Database& archivio, const Cedente& cedente);

}  // namespace cedente_sql
