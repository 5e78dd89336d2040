#pragma once

#include "printing/ComposizioneRicevute.h"
#include "printing/ServizioRicevute.h"
#include "printing/destinazione_stampa.h"

#include <QString>
#include <functional>

struct Programma;

// The receipt service of the desk: has each receipt composed, chooses the
// printer, hands the document over and writes the cash machine's file. A
// printing failure is told to the operator; what was recorded stays.
class RicevuteParcheggio final : public ServizioRicevute {
  public:
    RicevuteParcheggio(Programma& programma, DestinazioneStampa& destinazione);

    void ricevutaIngresso(const RichiestaRicevutaIngresso& richiesta) override;
    QString ricevutaUscita(const RichiestaRicevutaUscita& richiesta) override;
    void stampa(const DocumentoStampa& documento) override;
    QString problemaStampante() const override;

    // With two printers in use the receipts' printer named in the settings is the
    // program's printer from the start, until the operator chooses another.
    void stampanteIniziale();

    // The printer of the program's own jobs (empty: the system's default).
    // A name the system does not list is refused and nothing changes.
    bool selezionaStampante(const QString& nome);
    QString stampanteCorrente() const { return m_stampante; }
    // Told each time the current printer changes (the main window's status bar).
    std::function<void(const QString&)> stampanteCambiata;

    // The season's greetings switch of the options.
    void impostaAuguri(bool attivo);
    bool auguri() const override;
    // The documents the requests turn into, without printing them.
    ComposizioneRicevute composizione() const;

  private:
    void scegliStampante(bool ingresso);
    void invia(const DocumentoStampa& documento);
    void scriviFileCassa(const QString& linea);

    Programma& m_programma;
    DestinazioneStampa& m_destinazione;
    QString m_stampante;
};
