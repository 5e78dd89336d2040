#pragma once

#include <QDialog>

class QPushButton;
class ServizioRicevute;
struct Programma;

// "Scelta Opzione": open a period, close one, move cash in or out of the open
// one, or (the administrator) review them.
class Scelta_Cassa final : public QDialog {
    Q_OBJECT
  public:
    Scelta_Cassa(Programma& programma, ServizioRicevute& stampa, QWidget* genitore = nullptr);

  signals:
    // The state read again (a period opened or closed from here): the status bar follows at once.
    void statoCassa(bool aperta);

  protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

  private:
    void aggiorna();

    Programma& m_programma;
    ServizioRicevute& m_stampa;
    QPushButton* m_apri;
    QPushButton* m_movimento;
};

// The movement report is the administrator's alone.
bool puoVedereResoconto(const Programma& programma);
