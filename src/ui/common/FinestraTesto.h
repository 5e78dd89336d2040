#pragma once

#include <QDialog>

class QPlainTextEdit;
class ServizioRicevute;

// A text the operator reads, edits and prints as it stands (a reminder letter).
class FinestraTesto final : public QDialog {
    Q_OBJECT
  public:
    FinestraTesto(const QString& titolo, const QString& testo, ServizioRicevute& stampa,
                  QWidget* genitore = nullptr);
    QString testo() const;
    void stampa();

  private:
    ServizioRicevute& m_stampa;
    QPlainTextEdit* m_testo;
};
