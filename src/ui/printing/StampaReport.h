#pragma once

#include "printing/documento_stampa.h"
#include "printing/modello_report.h"

#include <QString>
#include <functional>
#include <optional>

class DestinazioneStampa;
class QWidget;
struct Programma;

// Prints a report template over the rows its caller wrote into the work
// database: in a preview window, maximised, from which the operator prints,
// or straight to the printer. Both use the program's current printer.
class StampaReport {
  public:
    enum class Destinazione { Anteprima = 0, Stampante = 1 };
    struct Richiesta {
        QString modello;  // "report_rette"
        Destinazione destinazione = Destinazione::Anteprima;
        QString titolo;  // of the preview window; empty: Qt's own
        int copie = 1;
    };

    // `stampanteCorrente` names the program's printer (empty: the system's default).
    StampaReport(Programma& programma, DestinazioneStampa& destinazione,
                 std::function<QString()> stampanteCorrente);

    // False when nothing could be shown or printed; the operator has been told why.
    // The preview does not hold the caller up: it is open when this returns and
    // closes itself.
    bool stampa(const Richiesta& richiesta, QWidget* genitore = nullptr);
    // Writes `dati` into the template's work database, then prints as above.
    // With no rows, or when the work database cannot be written, the operator
    // is told "NESSUNA MOVIMENTAZIONE EFFETTUATA" and nothing is shown.
    bool stampa(const Richiesta& richiesta, const DatiReport& dati, QWidget* genitore = nullptr);

    // The pages of the report as they would be printed now; nothing when the template
    // or its work database is missing (told to the operator).
    std::optional<DocumentoStampa> componi(const QString& modello);

  private:
    void avvisa(const QString& testo);

    Programma& m_programma;
    DestinazioneStampa& m_destinazione;
    std::function<QString()> m_stampanteCorrente;
};
