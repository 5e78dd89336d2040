#pragma once

#include "cash/cassa_sql.h"

#include <QDialog>

class CasellaImporto;
class QLineEdit;
struct Programma;

// Why a period cannot be opened or reopened: `aperto` is open already.
QString testoCassaGiaAperta(const cassa_sql::Periodo& aperto);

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
