#pragma once

#include <QDialog>

struct Programma;
class PaginaTariffe;
class QTabWidget;

// The window historically called opzioni_form, "Opzioni Programma": the
// options, one page per subject.
class FinestraOpzioni final : public QDialog {
    Q_OBJECT
  public:
    explicit FinestraOpzioni(Programma& programma, QWidget* genitore = nullptr);

    QTabWidget* pagine() const { return m_pagine; }
    PaginaTariffe* paginaTariffe() const { return m_tariffe; }

  private:
    Programma& m_programma;
    QTabWidget* m_pagine;
    PaginaTariffe* m_tariffe;
};
