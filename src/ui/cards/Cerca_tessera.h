#pragma once

#include "cards/tessera.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
struct Programma;

// The window "Tessera": the reader types the card's code and Enter. The card
// is accepted when it is active and its balance covers `daPagare`; otherwise
// the operator is told and may pass another card or close. Nothing is
// written here: the exit debits the card it is given.
class Cerca_tessera final : public QDialog {
    Q_OBJECT
  public:
    Cerca_tessera(Programma& programma, const Importo& daPagare, QWidget* genitore = nullptr);

    // The card accepted.
    const std::optional<tessere::Tessera>& tessera() const { return m_tessera; }
    void conferma();

  private:
    Programma& m_programma;
    Importo m_daPagare;
    QLineEdit* m_codice;
    QLabel* m_residuo;
    std::optional<tessere::Tessera> m_tessera;
};
