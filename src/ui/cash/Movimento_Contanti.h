#pragma once

#include <QDialog>

class CasellaImporto;
class QComboBox;
class QLineEdit;
struct Programma;

// "Versamento / Prelievo": cash taken from the drawer to the safe or the bank,
// taken out otherwise, or put in as change, with its reason, booked to the open period.
class Movimento_Contanti final : public QDialog {
    Q_OBJECT
  public:
    explicit Movimento_Contanti(Programma& programma, QWidget* genitore = nullptr);

  private:
    void salva();

    Programma& m_programma;
    QComboBox* m_tipo;
    CasellaImporto* m_importo;
    QLineEdit* m_motivo;
};
