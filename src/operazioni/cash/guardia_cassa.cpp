/*
 * Waits for any opening or closing to finish, then returns the closed-period message for the first
 * closed period in the list.
 */
#include "cash/guardia_cassa.h"

#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"

namespace guardia_cassa {

QString rifiuto(Database& archivio, const std::vector<qint64>& periodi) {
    cassa_sql::attendiAperturaOChiusura(archivio);
    for (qint64 id : periodi) {
        if (id == 0) continue;
        // Periods that are not found or still open are passed over.
        if (const auto p = cassa_sql::periodo(archivio, id); p && p->chiusa) return kCassaChiusa.arg(id);
    }
    return QString();
}

}  // namespace guardia_cassa
