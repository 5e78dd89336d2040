#pragma once

#include <QDateTime>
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
    QDateTime m_apertura;  // as the date and time fields show it, to the second
    QLineEdit* m_data;
    QLineEdit* m_ora;
    CasellaImporto* m_cifra;
    QLineEdit* m_note;
};
