#pragma once

#include <QDialog>

class CasellaImporto;
class QLineEdit;
struct Programma;

// "Cassa": opens a cash period with the float in the drawer and a note.
class Cassa final : public QDialog {
    Q_OBJECT
  public:
    explicit Cassa(Programma& programma, QWidget* genitore = nullptr);

  private:
    void salva();
    void adesso();

    Programma& m_programma;
    QLineEdit* m_data;
    QLineEdit* m_ora;
    CasellaImporto* m_cifra;
    QLineEdit* m_note;
};
