#pragma once

#include "printing/destinazione_stampa.h"
#include "printing/documento_stampa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <utility>
#include <vector>

// A printer that keeps what it is sent (or refuses it), for the tests.
class StampanteDiProva final : public DestinazioneStampa {
  public:
    bool stampa(const DocumentoStampa& documento, const QString& stampante, QString* errore) override {
        if (rifiuta) {
            *errore = QStringLiteral("La stampante \"%1\" ha rifiutato il lavoro.").arg(stampante);
            return false;
        }
        stampati.emplace_back(stampante, documento);
        return true;
    }
    bool esiste(const QString& stampante) const override {
        return esistenti.isEmpty() || esistenti.contains(stampante);
    }

    // The text of the last document, all its jobs one after the other.
    QStringList ultimoTesto() const {
        QStringList righe;
        if (stampati.empty()) return righe;
        for (const QStringList& lavoro : testoDelDocumento(stampati.back().second)) righe << lavoro;
        return righe;
    }

    QStringList esistenti;  // empty: every printer exists
    bool rifiuta = false;
    std::vector<std::pair<QString, DocumentoStampa>> stampati;
};

// The PDF the CUPS test printer writes into `cartella` for a job just sent
// (one not among `prima`, whose text holds `segno`: other runs may print on
// the same printer), once it is whole; empty after 90 s without one.
inline QString attendiPdfNuovo(const QString& cartella, const QStringList& prima, const QString& segno) {
    QElapsedTimer attesa;
    attesa.start();
    QStringList altrui;
    while (attesa.elapsed() < 90000) {
        for (const QString& f :
             QDir(cartella).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time)) {
            if (prima.contains(f) || altrui.contains(f)) continue;
            QFile pdf(QDir(cartella).filePath(f));
            // the printer writes the file in the background: whole once it ends with its trailer
            if (!pdf.open(QIODevice::ReadOnly) || !pdf.readAll().trimmed().endsWith("%%EOF")) continue;
            QProcess testo;
            testo.start(QStringLiteral("pdftotext"), {pdf.fileName(), QStringLiteral("-")});
            testo.waitForFinished(60000);
            if (QString::fromUtf8(testo.readAllStandardOutput()).contains(segno)) return pdf.fileName();
            altrui << f;
        }
        QThread::msleep(250);
    }
    return QString();
}
