#pragma once

#include <QDialog>

class QSpinBox;

// "Tempo di Permanenza": the free time of a convention, written "HH.MM".
class Setta_Tempo_convenzione final : public QDialog {
    Q_OBJECT
  public:
    explicit Setta_Tempo_convenzione(QWidget* genitore = nullptr);
    QString tempo() const;

  private:
    QSpinBox* m_ore;
    QSpinBox* m_minuti;
};
