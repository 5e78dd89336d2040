#pragma once

#include "cards/tessera.h"

#include <QDialog>

class CasellaImporto;
class QLineEdit;
struct Programma;

// The window "Ricarica Tessera": day, time and amount of a top-up of one card.
// "Salva" writes it and closes; an amount that is not positive, or a day or
// time that is not one, is said and nothing is written.
class Ricarica_tessera final : public QDialog {
    Q_OBJECT
  public:
    Ricarica_tessera(Programma& programma, const tessere::Tessera& tessera, QWidget* genitore = nullptr);

    void salva();

  private:
    void avvisa(const QString& testo, QWidget* casella);

    Programma& m_programma;
    tessere::Tessera m_tessera;
    QLineEdit* m_data;
    QLineEdit* m_ora;
    CasellaImporto* m_importo;
};
