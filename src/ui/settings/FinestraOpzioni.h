#pragma once

#include <QDialog>

struct Programma;
class OrologioDelComputer;
class PaginaSettaggi;
class PaginaTariffe;
class Portachiavi;
class QTabWidget;

// The window historically called opzioni_form, "Opzioni Programma": the
// options, one page per subject, each page a class of its own.
class FinestraOpzioni final : public QDialog {
    Q_OBJECT
  public:
    FinestraOpzioni(Programma& programma, Portachiavi& portachiavi, OrologioDelComputer& orologioComputer,
                    QWidget* genitore = nullptr);

    QTabWidget* pagine() const { return m_pagine; }
    PaginaTariffe* paginaTariffe() const { return m_tariffe; }
    PaginaSettaggi* paginaSettaggi() const { return m_settaggi; }
    // Opens on "Settaggi" (the double click on the data folder's panel).
    void mostraSettaggi();

  signals:
    void sceltaStampanteRichiesta();

  private:
    Programma& m_programma;
    QTabWidget* m_pagine;
    PaginaTariffe* m_tariffe;
    PaginaSettaggi* m_settaggi;
};
