#pragma once

#include "printing/documento_stampa.h"

#include <QImage>
#include <QSizeF>
#include <memory>

class QPainter;
class QPaintDevice;
class QPrinter;

// Lays a print job out on paper and paints it. Columns follow the average
// character width of the current font; the receipt is scaled down to fit
// the width of its roll (and, for an A6 sheet, its height); bar codes keep
// a module width a scanner reads.
class DisegnoLavoro {
  public:
    // `dispositivo` gives the resolution and the font metrics.
    DisegnoLavoro(const DocumentoStampa& lavoro, QPaintDevice* dispositivo);
    ~DisegnoLavoro();
    DisegnoLavoro(const DisegnoLavoro&) = delete;
    DisegnoLavoro& operator=(const DisegnoLavoro&) = delete;

    // The paper of each page, in millimetres (a receipt roll is as long as its text).
    QSizeF cartaMm() const;
    int pagine() const;
    // Paints page `pagina` with the painter's origin at the paper's corner.
    void disegna(QPainter& pittore, int pagina) const;
    // Pictures that could not be read, for the message to the operator.
    QStringList figureMancanti() const;

  private:
    struct Dati;
    std::unique_ptr<Dati> d;
};

// Sets the printer's paper to `cartaMm`, turned to landscape when wider than long, without margins.
void impostaCarta(QPrinter& stampante, const QSizeF& cartaMm);

// A page of `lavoro` as a picture at `dpi` (what a window shows and tests look at).
QImage immagineDelLavoro(const DocumentoStampa& lavoro, int dpi = 203, int pagina = 0);

// Every job of `documento` as pages of one PDF file.
bool salvaInPdf(const DocumentoStampa& documento, const QString& percorso, QString* errore);
