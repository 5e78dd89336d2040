#pragma once

#include "parking/ricalcolo.h"

#include <QDate>
#include <functional>
#include <vector>

class Avanzamento;
class Database;

// What a new price list would have charged the stays of the last days, before
// it is saved: how many stays, what they were charged, what they would be
// charged, and the stays that would change most.
namespace anteprima_listino {

inline constexpr int kGiorni = 30;
inline constexpr int kMaggiori = 5;

struct Differenza {
    Soggiorno soggiorno;
    Importo prima;  // what the stay holds
    Importo dopo;   // with the new prices
    Importo differenza() const { return dopo - prima; }
};

struct Esito {
    int soste = 0;
    Importo totalePrima;
    Importo totaleDopo;
    std::vector<Differenza> maggiori;  // the largest differences either way, largest first
    Importo differenza() const { return totaleDopo - totalePrima; }
};

// The stays that left in the `kGiorni` days up to `oggi`. A stay the new
// prices cannot price (its convention is gone) keeps its amount. Reads only;
// throws ErroreArchivio. Given an Avanzamento, it counts the stays read and
// stops (LavoroAnnullato) when the operator cancels.
Esito calcola(Database& archivio, const ricalcolo::Tariffario& nuovo, const QDate& oggi,
              Avanzamento* avanzamento = nullptr);

}  // namespace anteprima_listino
