#pragma once

#include "reports/prospetto.h"

#include <QDialog>

// The week chart: for each day from Monday to Sunday one bar per kind of stay.
class Grafico_Settimana final : public QDialog {
    Q_OBJECT
  public:
    explicit Grafico_Settimana(const prospetto::Settimana& settimana, QWidget* genitore = nullptr);
    // The top of the value axis.
    int scala() const { return m_scala; }

  private:
    int m_scala = 100;
};
