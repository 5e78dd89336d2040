#pragma once

#include <QWidget>

struct Programma;
class QLabel;
class QSpinBox;

// The options page "Lista Auto": how long vehicle photos are kept, the
// photo folder and its size, and the list of the photos.
class PaginaFoto final : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaFoto(Programma& programma, QWidget* genitore = nullptr);

    void aggiornaDimensione();

  private:
    Programma& m_programma;
    QSpinBox* m_giorni;
    QLabel* m_dimensione;
};
