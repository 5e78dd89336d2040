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
// Writes the five lines in place, an empty one as a single blank (receipts print
// an empty line there); with no row yet it inserts one.
void salvaRighe(Database& archivio, const std::array<QString, 5>& righe);

inline constexpr int kMassimoAliquote = 3;
struct Aliquota {
    qint64 id = 0;
    QString descrizione;
    QString iva;  // "22.00"
    QString altro;
};
// By description.
std::vector<Aliquota> aliquote(Database& archivio);
// False when kMassimoAliquote rates exist already (also when another desk just added one).
bool aggiungiAliquota(Database& archivio, const QString& descrizione, const QString& iva);
bool eliminaAliquota(Database& archivio, qint64 id);

}  // namespace dati_ditta_sql
