#pragma once

#include <QDialog>
#include <QTime>

class Orologio;
class QLabel;
class QTableWidget;

// "Ora": picks a time of day from a grid of hours and one of minutes.
// "Conferma" hands "hh:mm" to whoever opened it.
class FinestraOra final : public QDialog {
    Q_OBJECT
  public:
    explicit FinestraOra(const Orologio& orologio, QWidget* genitore = nullptr);

    QString oraScelta() const;  // "hh:mm"

  signals:
    void oraConfermata(const QString& ora);

  private:
    void aggiorna();

    int m_ora;
    int m_minuto;
    QTableWidget* m_ore;
    QTableWidget* m_minuti;
    QLabel* m_scelta;
};
