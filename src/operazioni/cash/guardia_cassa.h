#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class Database;

// A closed cash period's money is final. Every operation that would change
// money booked to a period asks here, inside its own transaction, before it
// writes; only the administrator's deletion of old data passes over it (and
// journals what it removed).
namespace guardia_cassa {

// Waits for an opening or closing under way, and keeps one from starting until
// the caller's transaction ends; then the refusal to show when one of `periodi`
// is closed, empty when none is (0 stands for no period).
QString rifiuto(Database& archivio, const std::vector<qint64>& periodi);

inline const QString kCassaChiusa = QStringLiteral(
    "ATTENZIONE!! LA CASSA N. %1 E' CHIUSA: I SUOI INCASSI SONO DEFINITIVI.\n"
    "NULLA E' STATO MODIFICATO.");

}  // namespace guardia_cassa
