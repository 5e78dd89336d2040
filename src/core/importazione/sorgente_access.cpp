#include "importazione/sorgente_access.h"

#include <cmath>

namespace importazione {

DataOraAccess dataOraDaOle(double giorni) {
    // Access's own limits: 1 January 100 to 31 December 9999
    if (!std::isfinite(giorni) || giorni < -657434.0 || giorni >= 2958466.0) return {};
    const double intero = std::trunc(giorni);
    qint64 secondi = std::llround(std::fabs(giorni - intero) * 86400.0);
    qint64 giorno = static_cast<qint64>(intero);
    if (secondi >= 86400) {
        // rounded up to the next midnight (the fraction runs forward either side), but never past the last
        // day
        if (giorno == 2958465) {
            secondi = 86399;
        } else {
            secondi -= 86400;
            ++giorno;
        }
    }
    const QDate data = QDate(1899, 12, 30).addDays(giorno);
    if (!data.isValid() || data.year() > 9999) return {};
    return {data, QTime(0, 0).addSecs(static_cast<int>(secondi))};
}

}  // namespace importazione
