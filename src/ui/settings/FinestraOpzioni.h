#pragma once

#include <QDialog>

struct Programma;
class PaginaTariffe;
class QTabWidget;

// "Opzioni Programma": the options, one page per subject.
class opzioni_form final : public QDialog {
    Q_OBJECT
  public:
    explicit opzioni_form(Programma& programma, QWidget* genitore = nullptr);

    QTabWidget* pagine() const { return m_pagine; }
    PaginaTariffe* paginaTariffe() const { return m_tariffe; }

  private:
    Programma& m_programma;
    QTabWidget* m_pagine;
    PaginaTariffe* m_tariffe;
};
