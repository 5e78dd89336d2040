#pragma once

#include "printing/documento_stampa.h"
#include "printing/richieste_ricevute.h"

#include <QString>

// Where the windows send receipts and printouts; the desk's service composes
// them and hands them to the printer, tests keep them.
class ServizioRicevute {
  public:
    virtual ~ServizioRicevute() = default;
    virtual void ricevutaIngresso(const RichiestaRicevutaIngresso& richiesta) = 0;
    // The line handed to the automatic cash machine, empty when none.
    virtual QString ricevutaUscita(const RichiestaRicevutaUscita& richiesta) = 0;
    // Any other printout of the desk (the end-of-day summary, the cash printouts).
    virtual void stampa(const DocumentoStampa& documento) = 0;
    // Why a receipt could not be printed now (no printer to take it), empty when it can:
    // asked before a payment is recorded, so that a receipt is never promised in vain.
    virtual QString problemaStampante() const { return QString(); }
    // The season's greetings switch of the options, for the receipts composed outside.
    virtual bool auguri() const { return false; }
};
