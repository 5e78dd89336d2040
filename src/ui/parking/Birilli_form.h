#pragma once

#include <QDialog>

class QLineEdit;

// "Birilli": makes the set of cones anew.
class Birilli_form final : public QDialog {
    Q_OBJECT
  public:
    explicit Birilli_form(QWidget* genitore = nullptr);
    int quanti() const;

  private:
    QLineEdit* m_numero;
};
