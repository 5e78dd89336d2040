#pragma once

#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

// A receipt or printout as a list of operations, before any printer sees it.
// Text goes at character columns of the current font, counted from 1; a
// column left of where the line has got to continues on the next line.
class DocumentoStampa {
  public:
    // The paper the document is laid out for.
    enum class Formato { Termico80, A6, A4, A4Orizzontale };

    struct Carattere {  // a font name, kept until changed
        QString nome;
    };
    struct Dimensione {
        int punti = 10;
    };
    struct Grassetto {
        bool attivo = false;
    };
    struct Testo {
        int colonna = 0;  // 0: where the line has got to
        QString testo;
    };
    struct NuovaRiga {};
    // A picture placed on the page, not in the flow of the lines.
    struct Immagine {
        QString percorso;
        double sinistraMm = 0;
        double altoMm = 0;
        double larghezzaMm = 0;
        double altezzaMm = 0;
    };
    // A Code 39 bar code of `dati`, after `spazi` blank characters.
    struct CodiceABarre {
        QString dati;
        int spazi = 0;
    };
    // The next lines start a new sheet of the same job (a report of several pages).
    struct NuovaPagina {};
    struct FineDocumento {};

    using Operazione = std::variant<Carattere, Dimensione, Grassetto, Testo, NuovaRiga, Immagine,
                                    CodiceABarre, NuovaPagina, FineDocumento>;

    struct Margini {  // millimetres
        double sinistra, destra, alto, basso;
    };
    // The paper of a format in millimetres, upright; a roll has no length of its own (0).
    static QSizeF cartaMm(Formato formato);
    static Margini margini(Formato formato);

    explicit DocumentoStampa(Formato formato = Formato::A4) : m_formato(formato) {}

    // Name, size and bold at once.
    DocumentoStampa& carattere(const QString& nome, int punti, bool grassetto = false);
    DocumentoStampa& font(const QString& nome);
    DocumentoStampa& punti(int punti);
    DocumentoStampa& grassetto(bool attivo);
    DocumentoStampa& testo(int colonna, const QString& testo);
    DocumentoStampa& riga(const QString& testo = QString());  // text where the line is, then new line
    DocumentoStampa& aCapo();
    DocumentoStampa& immagine(const Immagine& immagine);
    DocumentoStampa& codiceABarre(const QString& dati, int spazi);
    DocumentoStampa& nuovaPagina();
    DocumentoStampa& fine();

    Formato formato() const { return m_formato; }
    const std::vector<Operazione>& operazioni() const { return m_operazioni; }

    // A computed column: halves go to the even neighbour, below 1 is 1.
    static int colonna(double valore);

    // The jobs of the document: the operations between two ends of document;
    // a job with nothing to print is left out.
    std::vector<DocumentoStampa> lavori() const;

  private:
    Formato m_formato;
    std::vector<Operazione> m_operazioni;
};

// The document as plain text, one list of lines per job. A symbol font's
// tick ("Wingdings 2" "R") is written as a ballot box with check; a new page
// is a line holding a form feed, as a text printer takes it.
std::vector<QStringList> testoDelDocumento(const DocumentoStampa& documento);
// The text of every page of every job, one list of lines per page.
std::vector<QStringList> testoDellePagine(const DocumentoStampa& documento);
