#pragma once

#include "printing/richieste_ricevute.h"

#include <variant>

struct Programma;

// The board's reprint: the final receipt (two copies) of a paid stay, the
// entry receipt of one not yet paid.
class RistampaRicevuta {
  public:
    explicit RistampaRicevuta(Programma& programma);

    struct Opzioni {
        bool stampaAutomatica = true;
        bool tagliaRicevuta = false;
    };
    // Nothing (monostate) when the stay is gone. Throws ErroreArchivio.
    std::variant<std::monostate, RichiestaRicevutaIngresso, RichiestaRicevutaUscita> richiesta(
        qint64 conta, const tariffe::Pannello& pannello, const Opzioni& opzioni);

  private:
    Programma& m_programma;
};
