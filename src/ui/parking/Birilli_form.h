#pragma once

#include <QDialog>

struct Programma;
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

// Asks how many cones, warns that the old numbers go, and makes the set anew.
void assegnaBirilli(Programma& programma, QWidget* genitore);
