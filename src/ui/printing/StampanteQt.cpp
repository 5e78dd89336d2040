/*
 * Sends each job of a print document either to a system printer through QPrinter or, when the
 * printer name is a path ending in .pdf or .txt, to a file of its own beside that path. stampa
 * picks the route with suFile. On the printer route each job is laid out by DisegnoLavoro, given
 * its paper by impostaCarta and painted page by page. On the file route each job becomes a PDF
 * through salvaInPdf or a text file through QSaveFile. Failures are reported through the optional
 * errore string and a false return.
 */
#include "printing/StampanteQt.h"

#include "printing/disegno_stampa.h"
#include "printing/documento_stampa.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {

// Jobs are numbered from 1 and the number goes into each file name, so two jobs written within the
// same millisecond still get distinct names. The first job that cannot be written stops the loop;
// files already written for earlier jobs stay on disk.
bool stampaSuFile(const DocumentoStampa& documento, const QString& stampante, QString* errore) {
    int numero = 0;
    for (const DocumentoStampa& lavoro : documento.lavori()) {
        const QString percorso = StampanteQt::fileDelLavoro(stampante, ++numero);
        if (QFileInfo(stampante).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
            if (!salvaInPdf(lavoro, percorso, errore)) return false;
            continue;
        }
        QSaveFile file(percorso);
        if (file.open(QIODevice::WriteOnly)) {
            // Only the first element of testoDelDocumento's result is written, its lines joined
            // with CRLF and closed by one more CRLF.
            file.write(testoDelDocumento(lavoro).at(0).join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
            // QSaveFile writes to a temporary file and renames it only on commit, so a failed
            // write leaves no partial file at the job's path.
            if (file.commit()) continue;
        }
        if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1.").arg(percorso);
        return false;
    }
    return true;
}

}  // namespace

// name-20261213-101500-123-1.pdf beside the chosen file
QString StampanteQt::fileDelLavoro(const QString& stampante, int lavoro) {
    // The timestamp reaches milliseconds and the job number follows it. For example,
    // "/tmp/cassa.PDF" and job 2 give "/tmp/cassa-<date>-<time>-<ms>-2.pdf", with the suffix
    // lowered.
    const QFileInfo scelto(stampante);
    return scelto.dir().filePath(
        QStringLiteral("%1-%2-%3.%4")
            .arg(scelto.completeBaseName(),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")))
            .arg(lavoro)
            .arg(scelto.suffix().toLower()));
}

bool StampanteQt::suFile(const QString& stampante) {
    // A name without a '/' is always a printer name, even "ricevuta.pdf"; with a slash, the suffix
    // check ignores case.
    const QString estensione = QFileInfo(stampante).suffix().toLower();
    return stampante.contains(QLatin1Char('/')) &&
           (estensione == QStringLiteral("pdf") || estensione == QStringLiteral("txt"));
}

bool StampanteQt::esiste(const QString& stampante) const {
    // An empty name stands for the system default printer. For a file only its folder has to
    // exist, because the file itself is created per job.
    if (stampante.isEmpty()) return !QPrinterInfo::defaultPrinterName().isEmpty();
    if (suFile(stampante)) return QFileInfo(stampante).dir().exists();
    return QPrinterInfo::availablePrinterNames().contains(stampante);
}

bool StampanteQt::stampa(const DocumentoStampa& documento, const QString& stampante, QString* errore) {
    const auto fallisce = [errore](const QString& testo) {
        if (errore) *errore = testo;
        return false;
    };
    if (suFile(stampante)) return stampaSuFile(documento, stampante, errore);
    const QPrinterInfo info =
        stampante.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(stampante);
    if (info.isNull())
        return fallisce(
            stampante.isEmpty()
                ? QStringLiteral("Nessuna stampante predefinita nel sistema.")
                : QStringLiteral("La stampante \"%1\" non esiste più nel sistema.").arg(stampante));
    QStringList mancanti;
    for (const DocumentoStampa& lavoro : documento.lavori()) {
        // Each job gets a fresh QPrinter, so each job is a separate print job and can have its own
        // paper size.
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(QStringLiteral("Ricevuta"));
        const DisegnoLavoro disegno(lavoro, &printer);
        // The paper has to be set before QPainter::begin, which starts the job with the layout
        // then in force.
        impostaCarta(printer, disegno.cartaMm());
        QPainter pittore;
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
        // Unreadable pictures do not stop printing. They are collected across all jobs, and the
        // call returns false only after every job has been sent.
        mancanti << disegno.figureMancanti();
    }
    if (!mancanti.isEmpty())
        return fallisce(QStringLiteral("Stampata senza l'immagine illeggibile %1.")
                            .arg(mancanti.join(QStringLiteral(", "))));
    return true;
}
