#pragma once

#include "cash/cassa_sql.h"
#include "cash/conteggio_cassa.h"
#include "cash/incassi.h"
#include "cash/stampe_cassa.h"

#include <QDialog>
#include <array>
#include <optional>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ServizioRicevute;
class Impostazioni;
struct Programma;

// Asks "VUOI STAMPARE IL RESOCONTO?" and on "Sì" prints the closing printout of `dati`,
// completed with the company line and the receipt font.
void stampaChiusuraSeVoluta(Programma& programma, ServizioRicevute& stampa, stampe_cassa::Chiusura dati);
// The printout's data of a closed period, from its row and its totals.
stampe_cassa::Chiusura datiDiChiusura(const cassa_sql::Periodo& periodo, const cassa_sql::Totali& totali);
// "Conteggio alla cieca": on unless the option says otherwise.
bool conteggioAllaCieca(const Impostazioni& impostazioni);

// "Chiusura Cassa". With the blind count (the default) the operator first counts
// the drawer note by note, coin by coin; only then does the window show the cash
// expected, the difference ("Ammanco" / "Eccedenza") and, apart, what was paid
// otherwise; a difference past the threshold needs a note. Without it, the cash a
// period took from each source and its float are summed as the counted amount.
class Chiudi_Cassa final : public QDialog {
    Q_OBJECT
  public:
    Chiudi_Cassa(Programma& programma, ServizioRicevute& stampa, const cassa_sql::Periodo& periodo,
                 QWidget* genitore = nullptr);

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    QWidget* creaConteggio();
    QWidget* creaEsito();
    // The cash each source took and the float: rows of both layouts.
    void aggiungiContanti(QFormLayout* campi);
    void calcola();
    void aggiornaConteggio();
    void confermaConteggio();
    void mostraEsito();
    void salva();
    void salvaContando();
    void stampaEChiudi(const cassa_sql::Periodo& chiuso, const cassa_sql::Totali& totali);

    Programma& m_programma;
    ServizioRicevute& m_stampa;
    cassa_sql::Periodo m_periodo;
    cassa_sql::Totali m_totali;
    QDateTime m_chiusura;
    bool m_cieco;
    std::array<QLabel*, incassi::kFonti> m_contantiFonti{};  // by incassi::Fonte
    QLabel* m_iniziale = nullptr;
    QLabel* m_nonContanti = nullptr;
    std::optional<Importo> m_rilevato;  // what the counted-amount field shows, once summed
    QLineEdit* m_casellaRilevato = nullptr;
    // the blind count
    conteggio_cassa::Conteggio m_conteggio;
    std::array<QLineEdit*, conteggio_cassa::kTagli.size()> m_pezzi{};
    std::array<QLabel*, conteggio_cassa::kTagli.size()> m_importiTagli{};
    QLabel* m_totaleContato = nullptr;
    QPushButton* m_confermaConteggio = nullptr;
    QGroupBox* m_esito = nullptr;
    QLabel* m_attesi = nullptr;
    QLabel* m_contati = nullptr;
    QLabel* m_differenza = nullptr;
    QLineEdit* m_nota = nullptr;
    QPushButton* m_salva = nullptr;
};
