/*
 * Sums a column's amount cells over every row. Cells of other types, and rows too short to reach
 * the column, add nothing.
 */
#include "reports/foglio_calcolo.h"

namespace foglio_calcolo {

Importo Foglio::totale(size_t colonna) const {
    Importo somma;
    for (const auto& riga : righe)
        if (colonna < riga.size())
            if (const auto* importo = std::get_if<Importo>(&riga[colonna])) somma += *importo;
    return somma;
}

}  // namespace foglio_calcolo
