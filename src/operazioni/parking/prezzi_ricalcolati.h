#pragma once

#include "parking/ricalcolo.h"

#include <optional>

class Database;
class Impostazioni;
struct Programma;

// The price of a stay that has left, worked out again from its stored entry,
// exit and kind with the prices of today: the operator sees why it cost what
// it cost, and whether the tariff has changed since or the amount was typed.
namespace prezzi_ricalcolati {

// The prices and the settings as the desk reads them now; nothing when the
// price table is empty. Throws ErroreArchivio.
// Without `convenzioni` the registry of conventions is not read (a caller that has its one).
std::optional<ricalcolo::Tariffario> tariffarioAttuale(Database& archivio, const Impostazioni& impostazioni,
                                                       bool convenzioni = true);
std::optional<ricalcolo::Tariffario> tariffarioAttuale(Programma& programma);

struct Ricalcolato {
    Conteggio conteggio;
    Importo costo;       // the total of the working
    Importo registrato;  // what the stay holds
    bool diverso = false;
};

// Nothing for a stay still inside, or one that cannot be priced any more.
std::optional<Ricalcolato> ricalcola(const ricalcolo::Tariffario& tariffario, const Soggiorno& soggiorno);

// The mark of a recomputed price that differs from the stored one, empty when it does not.
QString nota(const Ricalcolato& ricalcolato);

}  // namespace prezzi_ricalcolati
