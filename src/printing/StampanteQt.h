#pragma once

#include "printing/documento_stampa.h"

// The printers of the system (CUPS) through Qt: each job of a document is a
// print job of its own. The system's default printer is never changed.
class StampanteQt final : public DestinazioneStampa {
  public:
    bool stampa(const DocumentoStampa& documento, const QString& stampante, QString* errore) override;
    bool esiste(const QString& stampante) const override;
};
