#pragma once

#include "printing/ServizioRicevute.h"

#include <vector>

// Records the receipts the windows ask for.
class RicevuteDiProva final : public ServizioRicevute {
  public:
    void ricevutaIngresso(const RichiestaRicevutaIngresso& r) override { ingressi.push_back(r); }
    QString ricevutaUscita(const RichiestaRicevutaUscita& r) override {
        uscite.push_back(r);
        return QString();
    }
    void stampa(const DocumentoStampa& d) override { documenti.push_back(d); }
    bool auguri() const override { return conAuguri; }
    QString problemaStampante() const override { return problema; }

    std::vector<RichiestaRicevutaIngresso> ingressi;
    std::vector<RichiestaRicevutaUscita> uscite;
    std::vector<DocumentoStampa> documenti;
    bool conAuguri = false;
    QString problema;  // no printer to take a receipt: the text the operator is told
};
