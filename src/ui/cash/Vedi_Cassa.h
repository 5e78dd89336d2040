#pragma once

#include <QDialog>

class ModelloPeriodi;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class ServizioRicevute;
struct Programma;

// "Chiudi Cassa": the cash periods, open ones first; an open one is closed
// from here, a closed one may be reopened.
class Vedi_Cassa final : public QDialog {
    Q_OBJECT
  public:
    Vedi_Cassa(Programma& programma, ServizioRicevute& stampa, QWidget* genitore = nullptr);

    // The search of the current tab again.
    void cerca();
    // The closing window for the period of `riga`, when it is open.
    void chiudiPeriodo(int riga);
    void riapriPeriodo(int riga);

  private:
    void mostraSoloAperti();
    void mostra(std::function<void()> carica);
    void aggiornaSomma();
    void menuContestuale(const QPoint& dove);

    Programma& m_programma;
    ServizioRicevute& m_stampa;
    ModelloPeriodi* m_modello;
    QTableView* m_griglia;
    QTabWidget* m_schede;
    QComboBox* m_operatori;
    QDateEdit* m_da;
    QDateEdit* m_a;
    QLabel* m_somma;
    QPushButton* m_conferma;
};
