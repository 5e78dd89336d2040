#pragma once

#include <QDialog>

class QCheckBox;

// "Scelta Stampa": where the report goes, A4, the roll or an Excel workbook
// (not for the convention list).
class Scelta_Stampa final : public QDialog {
    Q_OBJECT
  public:
    enum Scelta { A4, Colonne80, Excel };
    explicit Scelta_Stampa(bool convenzioni, QWidget* genitore = nullptr);
    Scelta scelta() const { return m_scelta; }
    bool conImporti() const;

  private:
    Scelta m_scelta = A4;
    QCheckBox* m_importi;
};
