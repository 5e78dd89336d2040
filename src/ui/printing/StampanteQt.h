#pragma once

#include "printing/destinazione_stampa.h"

// The printers of the system (CUPS) through Qt: each job of a document is a
// print job of its own. The system's default printer is never changed.
// A "printer" that is a file path ending in .pdf or .txt writes each job to
// a file of its own beside it (name-date-time.pdf), for a desk without paper.
class StampanteQt final : public DestinazioneStampa {
  public:
    bool stampa(const DocumentoStampa& documento, const QString& stampante, QString* errore) override;
    bool esiste(const QString& stampante) const override;

    static bool suFile(const QString& stampante);
    // The file a job goes to when the "printer" is a file: name-date-time-n.ext beside it.
    static QString fileDelLavoro(const QString& stampante, int lavoro);
};
