#pragma once

#include "comune/contesto_operazione.h"
#include "printing/documento_stampa.h"
#include "printing/ricevute_parcheggio.h"
#include "printing/richieste_ricevute.h"

#include <QString>
#include <optional>

// Turns a receipt request into the document to print: reads the settings,
// the company lines and the names the receipt shows at the moment of
// printing, and lays the receipt out. It prints nothing and asks nothing.
class ComposizioneRicevute {
  public:
    // `auguri`: the season's greetings switch of the options, as it is now.
    ComposizioneRicevute(ContestoOperazione contesto, bool auguri);

    // Throw ErroreArchivio.
    DocumentoStampa ingresso(const RichiestaRicevutaIngresso& richiesta);
    struct Uscita {
        DocumentoStampa documento;
        QString logoMancante;  // the logo asked for and not found: printed without it
        QString lineaCassa;    // for the automatic cash machine, empty when none
    };
    Uscita uscita(const RichiestaRicevutaUscita& richiesta);

  private:
    ricevute_parcheggio::Stile stile();
    ricevute_parcheggio::Tariffe tariffe(const Soggiorno& soggiorno, const tariffe::Pannello& pannello,
                                         bool conAusiliaria, std::optional<Convenzione> convenzione = {});

    ContestoOperazione m_contesto;
    bool m_auguri;
};
