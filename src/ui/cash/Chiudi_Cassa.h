#pragma once

#include "cash/cassa_sql.h"
#include "cash/stampe_cassa.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class ServizioRicevute;
struct Programma;

// Asks "VUOI STAMPARE IL RESOCONTO?" and on "Sì" prints the closing printout of `dati`,
// completed with the company line and the receipt font.
void stampaChiusuraSeVoluta(Programma& programma, ServizioRicevute& stampa, stampe_cassa::Chiusura dati);

// "Chiusura Cassa": the cash a period took from each source and its float, their
// sum as the counted amount, what was paid otherwise listed apart, and the
// closing, with its printout on request.
class Chiudi_Cassa final : public QDialog {
    Q_OBJECT
  public:
    Chiudi_Cassa(Programma& programma, ServizioRicevute& stampa, const cassa_sql::Periodo& periodo,
                 QWidget* genitore = nullptr);

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    void calcola();
    void salva();

    Programma& m_programma;
    ServizioRicevute& m_stampa;
    cassa_sql::Periodo m_periodo;
    cassa_sql::Totali m_totali;
    QDateTime m_chiusura;
    QLabel* m_parcheggi;
    QLabel* m_abbonamenti;
    QLabel* m_extra;
    QLabel* m_tessere;
    QLabel* m_iniziale;
    QLabel* m_nonContanti;
    std::optional<Importo> m_rilevato;  // what the counted-amount field shows, once summed
    QLineEdit* m_casellaRilevato;
};
