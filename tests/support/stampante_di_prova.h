#pragma once

#include "printing/destinazione_stampa.h"
#include "printing/documento_stampa.h"

#include <QStringList>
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
