#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <vector>

struct Programma;
class ModelloSettimana;
class StampaReport;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTableView;

// The agenda ("Calendario"): one week of quarter-hour slots, bookings made
// and deleted on the selected cells, the week or a day printed.
class Calendario final : public QWidget {
    Q_OBJECT
  public:
    Calendario(Programma& programma, StampaReport* report, QWidget* genitore = nullptr);

    ModelloSettimana& modello() { return *m_modello; }
    QTableView* griglia() { return m_griglia; }
    QDate lunedi() const;

    // Moves the week list by `passi` entries (stopping at its ends) and shows that week.
    void sposta(int passi);
    void settimanaCorrente();
    // Rebuilds the grid for the chosen entry and loads its bookings.
    void mostraScelta();

    // Selects rows `prima`..`ultima` of day `giorno` (0 = Monday).
    void seleziona(int giorno, int prima, int ultima);
    void nuovoAppuntamento();
    void cancella();
    void stampa();

  private:
    void creaBarre(QWidget* grigliaWidget);
    void aggiornaSelezione();
    void adattaCelle();
    void unisciCelle();
    // The current column and the selected rows of it, top to bottom.
    int giornoScelto() const;
    std::vector<int> righeScelte() const;
    void menu(const QPoint& dove);

    Programma& m_programma;
    StampaReport* m_report;
    ModelloSettimana* m_modello;
    QTableView* m_griglia;
    QComboBox* m_settimane;
    QLabel* m_daOra;
    QLabel* m_aOra;
    QLabel* m_giorno;
    QSlider* m_altezza;
    QCheckBox* m_adatta;
    QCheckBox* m_modifiche;
    QCheckBox* m_dettagli;
    std::vector<QDate> m_lunedi;
};
