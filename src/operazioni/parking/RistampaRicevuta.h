#pragma once

#include "comune/contesto_operazione.h"
#include "printing/richieste_ricevute.h"

#include <variant>

// The board's reprint: the final receipt (two copies) of a paid stay, the
// entry receipt of one not yet paid.
class RistampaRicevuta {
  public:
    explicit RistampaRicevuta(ContestoOperazione contesto);

    struct Opzioni {
        bool stampaAutomatica = true;
        bool tagliaRicevuta = false;
    };
    // Nothing (monostate) when the stay is gone. Throws ErroreArchivio.
    std::variant<std::monostate, RichiestaRicevutaIngresso, RichiestaRicevutaUscita> richiesta(
        qint64 conta, const tariffe::Pannello& pannello, const Opzioni& opzioni);

  private:
    ContestoOperazione m_contesto;
};
