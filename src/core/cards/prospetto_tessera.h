#pragma once

#include "cards/tessera.h"
#include "printing/documento_stampa.h"

#include <vector>

namespace tessere {

// What the statement of a card shows: its top-ups, the payments made with it
// and what is left.
struct Prospetto {
    QDate oggi;
    std::vector<Movimento> ricariche;
    std::vector<Movimento> spese;
    Importo totaleRicariche;
    Importo totaleSpeso;
    Importo saldo;
};

// The A4 statement ("Stampa Prospetto"), with room for the stamp and the signature.
DocumentoStampa prospetto(const Prospetto& dati);

}  // namespace tessere
