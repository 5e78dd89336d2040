#pragma once

#include "common/avanzamento.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog of a long job: the step in words, a bar of the rows or pages
// done (moving without a figure when the step cannot count), and "Annulla" while the
// job may stop. Closing it (Esc included) is the same as "Annulla".
class FinestraAvanzamento final : public QDialog {
    Q_OBJECT
  public:
    FinestraAvanzamento(Avanzamento& avanzamento, const QString& titolo, const QString& testoAnnulla,
                        QWidget* genitore);

    void mostra(const Avanzamento::Stato& stato);
    // The text of a step: "Lettura dei parcheggi: 120.000 di 328.500".
    static QString testo(const Avanzamento::Stato& stato);

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    void annulla();

    Avanzamento& m_avanzamento;
    QLabel* m_testo;
    QProgressBar* m_barra;
    QPushButton* m_annulla;
    bool m_annullato = false;
};
