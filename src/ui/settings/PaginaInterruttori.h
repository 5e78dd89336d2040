#pragma once

#include <QWidget>

struct Programma;
class QCheckBox;

// The switches of the configuration files, each written as soon as it is
// clicked, the two switches kept for this run only, the tariff kind the
// parking window starts with and the colour of the vehicles that left.
class PaginaInterruttori final : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaInterruttori(Programma& programma, QWidget* genitore = nullptr);

  signals:
    void assegnaBirilliRichiesto();

  private:
    QWidget* creaInterruttori();
    QWidget* creaInMemoria();
    QWidget* creaTipologia();
    QWidget* creaColori();

    Programma& m_programma;
};
