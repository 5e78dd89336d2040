#pragma once

#include "parking/GestoreUscita.h"
#include "parking/soggiorno.h"

#include <QDate>
#include <QWidget>
#include <optional>

struct Programma;

class StrumentiTabellone;
class ModelloTabellone;
class PannelloIngresso;
class PannelloTariffe;
class ServizioRicevute;
class ScattoIngresso;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

// The timed-parking window: the entry panel, the tariff panel and the board
// of the day. The entry and F-keys work wherever the focus is in it.
class Parcheggio_a_tempo final : public QWidget {
    Q_OBJECT
  public:
    Parcheggio_a_tempo(Programma& programma, ServizioRicevute& ricevute, QWidget* genitore = nullptr);

    PannelloIngresso& ingresso() { return *m_ingresso; }
    PannelloTariffe& tariffe() { return *m_tariffe; }
    ModelloTabellone& tabellone() { return *m_modello; }

    // Reloads the board for the filter's day (and the stays still inside) and the counters.
    void ricaricaTabellone(qint64 daSelezionare = 0);
    // The date filter's days again; today is chosen.
    void ricaricaGiorni();
    QDate giornoFiltro() const;
    // The 5-second tick: clock and date boxes.
    void aggiornaOrologio();
    // A key pressed on the main window's tool bar: F8 Conferma, F1 the exit
    // search, F5 the next number and the plate box, Esc the kind list.
    bool tastoDallaBarra(int tasto);

    // The exit of one stay: checks, tariff panel, exit dialog, writing.
    bool esciSoggiorno(qint64 conta, bool conTessera = false);
    GestoreUscita::OpzioniStampa opzioniStampa() const;
    // F1: the exit search, with `testo` already typed.
    void cercaPerUscita(const QString& testo = QString());
    // The stay of the board's selected row, if any.
    std::optional<Soggiorno> soggiornoSelezionato() const;
    void annullaUscitaSelezionata();
    // Cones: one for the stay (its old one freed), or a new set.
    void assegnaBirillo(qint64 conta);
    void rigeneraBirilli();
    void annullaUscita(qint64 conta);
    void cambiaPagamentoSelezionato(const QString& tipo);

    // Asks about the holiday tariff when today is Sunday or a holiday (once a day).
    bool controllaFestivo();

    // Entries are photographed through `scatto` while its webcam window is open.
    void impostaScatto(ScattoIngresso* scatto) { m_scatto = scatto; }
    // The strip of the board's vehicles that have a photo.
    void mostraFotoVeicoli();

  signals:
    // Functions of other windows (prepaid cards, invoices).
    void funzioneNonDisponibile(const QString& quale);
    // "Stampa Fattura" > "Fattura Cartacea" on a board row.
    void fatturaCartaceaRichiesta(const Soggiorno& soggiorno);
    // "Cassa Aperta": the main window's exit check, which leads to closing the period.
    void uscitaProgrammaRichiesta();

  protected:
    bool event(QEvent* evento) override;

  private:
    // The stored prices the board's cost tooltip works stays out with: read when the
    // window opens and when it is active again (prices change in the options window).
    void caricaPrezziDelTabellone();
    void creaScorciatoie();
    // "Simula Tariffa" (Ctrl+F1) on today's prices.
    void apriSimulaTariffa();
    QWidget* creaComandiTabellone();
    void rigaSelezionata();
    void caricaPannello(const Soggiorno& s);
    void menuTabellone(const QPoint& dove);
    void cambiaVistaCassa(bool vista);
    void mettiInConvenzione(qint64 conta);

    Programma& m_programma;
    PannelloIngresso* m_ingresso;
    PannelloTariffe* m_tariffe;
    ModelloTabellone* m_modello;
    QTableView* m_vistaTabellone;
    QLabel* m_contatori;
    GestoreUscita* m_uscite;
    StrumentiTabellone* m_strumenti;
    QCheckBox* m_stampaAutomatica;
    QCheckBox* m_tagliaRicevuta;
    QLabel* m_lineaCassa;
    QPushButton* m_cassaAperta;
    QComboBox* m_filtroData;
    QCheckBox* m_setteGiorni;
    QCheckBox* m_ancheInGarage;
    QCheckBox* m_vistaCassa;
    QPushButton* m_pulsanteUscita;
    QPushButton* m_pulsanteCancella;
    QTimer* m_orologio;
    ScattoIngresso* m_scatto = nullptr;
};
