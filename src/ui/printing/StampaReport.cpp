/*
 * Prints report templates over the program's work databases. componi finds the template, reads its
 * work database and lays it out into pages at the clock's current time. One stampa overload first
 * writes the caller's rows into that database; the other uses what is there. The pages go either
 * straight to the destination, once per copy, or to a preview that does not block and is drawn
 * through DisegnoLavoro. A missing template or database and any archive error are reported, and
 * the call then yields false or nothing.
 */
#include "printing/StampaReport.h"

#include "archivio/archivi_lavoro.h"
#include "archivio/errore_archivio.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/StampanteQt.h"
#include "printing/destinazione_stampa.h"
#include "printing/disegno_stampa.h"
#include "printing/impaginazione_report.h"
#include "printing/modelli_report.h"
#include "shell/programma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The layout is measured on the printer it will draw on, and the paper is set before the QPainter
// begins on it, so the first page already has that size.
void disegnaPagine(const DocumentoStampa& lavoro, QPrinter* stampante) {
    const DisegnoLavoro disegno(lavoro, stampante);
    impostaCarta(*stampante, disegno.cartaMm());
    QPainter pittore(stampante);
    for (int pagina = 0; pagina < disegno.pagine(); ++pagina) {
        // The painter opened page 0; each later page has to be started explicitly.
        if (pagina > 0) stampante->newPage();
        disegno.disegna(pittore, pagina);
    }
}

// The preview prints where the program prints; a "printer" that is a file gets a PDF beside it.
void indirizza(QPrinter& stampante, const QString& nome, const QString& documento, int copie) {
    stampante.setFullPage(true);
    stampante.setDocName(documento);
    // A count of 0 or less still gives one copy.
    stampante.setCopyCount(std::max(1, copie));
    if (StampanteQt::suFile(nome)) {
        const QFileInfo scelto(nome);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        // A chosen file such as out/stampa.prn becomes out/stampa.pdf, from which fileDelLavoro
        // derives the file of job 1.
        stampante.setOutputFileName(StampanteQt::fileDelLavoro(
            scelto.dir().filePath(scelto.completeBaseName() + QStringLiteral(".pdf")), 1));
    } else if (!nome.isEmpty()) {
        // An empty name leaves Qt's default printer in place.
        stampante.setPrinterName(nome);
    }
}

}  // namespace

StampaReport::StampaReport(Programma& programma, DestinazioneStampa& destinazione,
                           std::function<QString()> stampanteCorrente)
    : m_programma(programma),
      m_destinazione(destinazione),
      m_stampanteCorrente(std::move(stampanteCorrente)) {}

void StampaReport::avvisa(const QString& testo) {
    m_programma.messaggi.avvisa(m_programma.titolo(), testo, ServizioMessaggi::Icona::Errore);
}

std::optional<DocumentoStampa> StampaReport::componi(const QString& nome) {
    const ModelloReport* modello = modelloReport(nome);
    if (!modello) {
        avvisa(QStringLiteral("IL MODELLO DI STAMPA \"%1\" NON ESISTE: NESSUNA STAMPA.").arg(nome));
        return std::nullopt;
    }
    try {
        const auto dati = leggiArchivioLavoro(m_programma.cartellaDati, modello->archivio);
        // A work database that is absent is reported by file name and folder; errors while reading
        // it are caught below.
        if (!dati) {
            avvisa(QStringLiteral("MANCA L'ARCHIVIO DI STAMPA %1 NELLA CARTELLA DEI DATI %2: NESSUNA STAMPA.")
                       .arg(strutturaArchivioLavoro(modello->archivio).nomeFile, m_programma.cartellaDati));
            return std::nullopt;
        }
        return impaginaReport(*modello, *dati, m_programma.orologio.adesso());
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return std::nullopt;
    }
}

bool StampaReport::stampa(const Richiesta& richiesta, const DatiReport& dati, QWidget* genitore) {
    const ModelloReport* modello = modelloReport(richiesta.modello);
    // A template that is missing, or no rows, counts as nothing to print, the same as a failed
    // write.
    bool scritto = modello && !dati.righe.empty();
    if (scritto) {
        try {
            auto lavoro = apriArchivioLavoro(m_programma.cartellaDati, modello->archivio);
            riempiArchivioLavoro(*lavoro, modello->archivio, dati);
        } catch (const ErroreArchivio&) {
            // The archive error itself is not shown; the operator sees only the generic warning
            // below.
            scritto = false;
        }
    }
    if (!scritto) {
        m_programma.messaggi.avvisa(QStringLiteral("ANTEPRIMA"),
                                    QStringLiteral("NESSUNA MOVIMENTAZIONE EFFETTUATA"),
                                    ServizioMessaggi::Icona::Avviso);
        return false;
    }
    // Reads back and prints the database just filled.
    return stampa(richiesta, genitore);
}

bool StampaReport::stampa(const Richiesta& richiesta, QWidget* genitore) {
    const auto documento = componi(richiesta.modello);
    if (!documento) return false;
    const QString stampante = m_stampanteCorrente ? m_stampanteCorrente() : QString();

    if (richiesta.destinazione == Destinazione::Stampante) {
        // Each copy is a separate job; the first failure stops the rest and returns false, after
        // the earlier copies have already gone out.
        for (int copia = 0; copia < std::max(1, richiesta.copie); ++copia) {
            QString errore;
            if (!m_destinazione.stampa(*documento, stampante, &errore)) {
                avvisa(QStringLiteral("ATTENZIONE!! LA STAMPA NON E' RIUSCITA.\n") + errore);
                return false;
            }
        }
        return true;
    }

    // a window without a parent would be blocked behind a modal caller
    auto* anteprima = new QPrintPreviewDialog(genitore ? genitore : QApplication::activeModalWidget());
    // laid out at a printer's resolution, as it will be printed, not at the screen's
    anteprima->printer()->setResolution(600);
    // The dialog frees itself when closed, so it can outlive this call, which returns right after
    // show.
    anteprima->setAttribute(Qt::WA_DeleteOnClose);
    anteprima->setObjectName(QStringLiteral("anteprimaReport"));
    if (!richiesta.titolo.isEmpty()) anteprima->setWindowTitle(richiesta.titolo);
    indirizza(*anteprima->printer(), stampante,
              richiesta.titolo.isEmpty() ? richiesta.modello : richiesta.titolo, richiesta.copie);
    // Only the first job is previewed. It is copied into the lambda, so each repaint, from a zoom
    // or from printing in the preview, needs nothing from this call.
    const DocumentoStampa lavoro = documento->lavori().at(0);
    QObject::connect(anteprima, &QPrintPreviewDialog::paintRequested, anteprima,
                     [lavoro](QPrinter* p) { disegnaPagine(lavoro, p); });
    anteprima->setWindowState(anteprima->windowState() | Qt::WindowMaximized);
    anteprima->show();
    return true;
}
