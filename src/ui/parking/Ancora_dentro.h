#pragma once

#include <QDialog>

struct Programma;

// "Conteggio Auto ancora in Garage": vehicles inside by kind.
class Ancora_dentro final : public QDialog {
    Q_OBJECT
  public:
    explicit Ancora_dentro(Programma& programma, QWidget* genitore = nullptr);
};
