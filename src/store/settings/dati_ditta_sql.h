#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Database;

// The receipt header lines (Settaggi_fissi) and the VAT rates (Mastrino) of the options.
namespace dati_ditta_sql {

struct RigheDitta {
    qint64 id = 0;
    std::array<QString, 5> righe;
};
// The first row; nothing when the table is empty.
std::optional<RigheDitta> righe(Database& archivio);

inline constexpr int kMassimoAliquote = 3;
struct Aliquota {
    qint64 id = 0;
    QString descrizione;
    QString iva;  // "22.00"
    QString altro;
};
// By description.
std::vector<Aliquota> aliquote(Database& archivio);

}  // namespace dati_ditta_sql
