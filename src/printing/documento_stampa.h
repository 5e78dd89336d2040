#pragma once

#include <QString>
#include <variant>
#include <vector>

// A receipt or printout as a list of operations, before any printer sees it.
// Columns are character columns of the current font.
class DocumentoStampa {
  public:
    struct Carattere {
        QString nome;
        int punti = 10;
        bool grassetto = false;
    };
    struct Testo {
        int colonna = 0;
        QString testo;
    };
    struct NuovaRiga {};
    struct Immagine {
        QString percorso;
        int colonna = 0;
        int larghezzaMm = 0;
    };
    struct CodiceABarre {
        QString dati;
        int colonna = 0;
    };
    struct FineDocumento {};

    using Operazione = std::variant<Carattere, Testo, NuovaRiga, Immagine, CodiceABarre, FineDocumento>;

    DocumentoStampa& carattere(const QString& nome, int punti, bool grassetto = false);
    DocumentoStampa& testo(int colonna, const QString& testo);
    DocumentoStampa& riga(const QString& testo = QString());  // text at column 0, then new line
    DocumentoStampa& aCapo();
    DocumentoStampa& immagine(const QString& percorso, int colonna, int larghezzaMm);
    DocumentoStampa& codiceABarre(const QString& dati, int colonna);
    DocumentoStampa& fine();

    const std::vector<Operazione>& operazioni() const { return m_operazioni; }

  private:
    std::vector<Operazione> m_operazioni;
};

// Receives finished documents: the printer, a PDF file, a text file, or a test.
class DestinazioneStampa {
  public:
    virtual ~DestinazioneStampa() = default;
    // `stampante` empty means the program's current printer. Returns false
    // with `errore` set when the job could not be handed over.
    virtual bool stampa(const DocumentoStampa& documento, const QString& stampante, QString* errore) = 0;
};
