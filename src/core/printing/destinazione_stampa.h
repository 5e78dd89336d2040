#pragma once

#include <QString>

class DocumentoStampa;

// Receives finished documents: the printer, a PDF file, a text file, or a test.
class DestinazioneStampa {
  public:
    virtual ~DestinazioneStampa() = default;
    // `stampante` empty means the program's current printer. Returns false
    // with `errore` set when the job could not be handed over.
    virtual bool stampa(const DocumentoStampa& documento, const QString& stampante, QString* errore) = 0;
    // True when the system lists a printer of that name; for an empty name, when
    // the system has a default printer.
    virtual bool esiste(const QString& stampante) const = 0;
};
