#pragma once

#include <QDate>
#include <QWidget>

struct Programma;
class ModelloTabellone;
class PannelloIngresso;
class PannelloTariffe;
class ServizioRicevute;
class QLabel;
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

    // Reloads the board for today (and the stays still inside) and the counters.
    void ricaricaTabellone(qint64 daSelezionare = 0);
    // The 5-second tick: clock and date boxes.
    void aggiornaOrologio();
    // Asks about the holiday tariff when today is Sunday or a holiday (once a day).
    void controllaFestivo();

  signals:
    void uscitaRichiesta(const QString& targa);

  protected:
    bool event(QEvent* evento) override;

  private:
    void creaScorciatoie();
    void rigaSelezionata();

    Programma& m_programma;
    PannelloIngresso* m_ingresso;
    PannelloTariffe* m_tariffe;
    ModelloTabellone* m_modello;
    QTableView* m_vistaTabellone;
    QLabel* m_contatori;
    QTimer* m_orologio;
    QDate m_festivoChiestoIl;
};
