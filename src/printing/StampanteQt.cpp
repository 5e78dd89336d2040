/*
 * Sends a document to a system printer through Qt, each job of lavori() as a separate print job
 * with a page size and margins it sets itself. It stops at the first job the printer refuses. When
 * a picture could not be drawn, the whole document is still printed, but it reports false with the
 * names of the missing pictures.
 */
#include "printing/StampanteQt.h"

#include "printing/disegno_stampa.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

bool StampanteQt::esiste(const QString& stampante) const {
    // A name counts only if the system lists it among its printers now.
    return QPrinterInfo::availablePrinterNames().contains(stampante);
}

bool StampanteQt::stampa(const DocumentoStampa& documento, const QString& stampante, QString* errore) {
    // Sets the message only when the caller asked for one, and always gives false.
    const auto fallisce = [errore](const QString& testo) {
        if (errore) *errore = testo;
        return false;
    };
    const QPrinterInfo info =
        stampante.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(stampante);
    if (info.isNull())
        return fallisce(
            stampante.isEmpty()
                ? QStringLiteral("Nessuna stampante predefinita nel sistema.")
                : QStringLiteral("La stampante \"%1\" non esiste più nel sistema.").arg(stampante));
    QStringList mancanti;
    for (const DocumentoStampa& lavoro : documento.lavori()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(QStringLiteral("Ricevuta"));
        const DisegnoLavoro disegno(lavoro, &printer);
        // The paper is the exact size in millimetres that the job's layout asks for, used with
        // full page and zero margins.
        printer.setPageSize(
            QPageSize(disegno.cartaMm(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter pittore;
        // Jobs already sent before this one stay printed.
        if (!pittore.begin(&printer))
            return fallisce(
                QStringLiteral("La stampante \"%1\" ha rifiutato il lavoro.").arg(info.printerName()));
        for (int pagina = 0; pagina < disegno.pagine(); ++pagina) {
            if (pagina > 0) printer.newPage();
            disegno.disegna(pittore, pagina);
        }
        if (!pittore.end() || printer.printerState() == QPrinter::Error)
            return fallisce(
                QStringLiteral("La stampante \"%1\" ha rifiutato il lavoro.").arg(info.printerName()));
        mancanti << disegno.figureMancanti();
    }
    // The printout has been sent, yet the result is false. E.g. "Stampata senza l'immagine
    // illeggibile a.png, b.png".
    if (!mancanti.isEmpty())
        return fallisce(QStringLiteral("Stampata senza l'immagine illeggibile %1.")
                            .arg(mancanti.join(QStringLiteral(", "))));
    return true;
}
