#pragma once

#include "parking/soggiorno.h"
#include "printing/documento_stampa.h"

#include <QString>

// Where the windows ask for receipts. The receipt layouts turn each request
// into a print document; until a request is printed it is only recorded.
struct RichiestaRicevutaIngresso {
    Soggiorno soggiorno;
    bool a6 = false;
    QString birillo;
    QString proprietario;
    QString telefono;
    QString nota;
};

struct RichiestaRicevutaUscita {
    Soggiorno soggiorno;  // as written at exit
    bool a6 = false;
    int copie = 1;
    int giorni = 0;
    bool pagato = true;
    QString testoAggiuntivo;  // "Cifra Oraria pari a :..." of an overrun
    QString proprietario;
    QString telefono;
    QString nota;
};

class ServizioRicevute {
  public:
    virtual ~ServizioRicevute() = default;
    virtual void ricevutaIngresso(const RichiestaRicevutaIngresso& richiesta) = 0;
    virtual void ricevutaUscita(const RichiestaRicevutaUscita& richiesta) = 0;
    // Any other printout of the desk (the end-of-day summary).
    virtual void stampa(const DocumentoStampa& documento) = 0;
};

// Until the receipts are laid out: the request is written to the program's log.
class RicevuteSoloRegistrate final : public ServizioRicevute {
  public:
    void ricevutaIngresso(const RichiestaRicevutaIngresso& richiesta) override;
    void ricevutaUscita(const RichiestaRicevutaUscita& richiesta) override;
    void stampa(const DocumentoStampa& documento) override;
};
