#pragma once

#include <QDialog>

struct Programma;

// One stay's photo ("Foto Veicolo"), from the vehicle detail.
class Show_foto final : public QDialog {
    Q_OBJECT
  public:
    Show_foto(const QString& file, QWidget* genitore = nullptr);

    // Shows the photo of `conta`; without one the operator is told and nothing opens.
    static void apri(Programma& programma, qint64 conta, QWidget* genitore);
};
