/*
 * Reads every stay that left from dal to oggi and prices each again with the new tariff. Before
 * and after are summed, and the largest differences are kept in a vector sorted largest first.
 */
#include "parking/anteprima_listino.h"

#include "common/avanzamento.h"
#include "parking/soste_uscite_sql.h"

#include <algorithm>

namespace anteprima_listino {

Esito calcola(Database& archivio, const ricalcolo::Tariffario& nuovo, const QDate& oggi,
              Avanzamento* avanzamento) {
    // With kGiorni at 30 this is oggi minus 29: thirty days counting today.
    const QDate dal = oggi.addDays(1 - kGiorni);
    Esito esito;
    const Progresso progresso(avanzamento);
    if (avanzamento)
        progresso.fase(QStringLiteral("Lettura dei parcheggi"), soste_uscite_sql::quante(archivio, dal, oggi),
                       true);
    // Ranks by absolute difference, so a drop of 4 comes before a rise of 3.
    const auto piuGrande = [](const Differenza& a, const Differenza& b) {
        return a.differenza().assoluto() > b.differenza().assoluto();
    };
    soste_uscite_sql::perOgni(archivio, dal, oggi, [&](const Soggiorno& s) {
        const Importo prima = s.costoTotale();
        const auto r = ricalcolo::prezzo(s, s.uscita(), nuovo);
        const Importo dopo = r ? r->costo : prima;
        ++esito.soste;
        esito.totalePrima += prima;
        esito.totaleDopo += dopo;
        const Differenza d{s, prima, dopo};
        // Zero differences never enter. upper_bound puts a new one after equal ones, and pop_back
        // keeps at most kMaggiori.
        if (!d.differenza().zero() &&
            (esito.maggiori.size() < size_t(kMaggiori) || piuGrande(d, esito.maggiori.back()))) {
            esito.maggiori.insert(
                std::upper_bound(esito.maggiori.begin(), esito.maggiori.end(), d, piuGrande), d);
            if (esito.maggiori.size() > size_t(kMaggiori)) esito.maggiori.pop_back();
        }
        // Progress every 1000 stays, then once more at the end.
        if (esito.soste % 1000 == 0) progresso.avanza(esito.soste);
        return true;
    });
    progresso.avanza(esito.soste);
    return esito;
}

}  // namespace anteprima_listino
