#pragma once

#include <QDialog>

class Orologio;
class QLabel;

// "Orologio": an analogue clock with the time and the date spelled out.
class FinestraOrologio final : public QDialog {
    Q_OBJECT
  public:
    explicit FinestraOrologio(const Orologio& orologio, QWidget* genitore = nullptr);

    QString didascalia() const;

  private:
    const Orologio& m_orologio;
    QLabel* m_didascalia;
};
