#pragma once

#include "parking/conteggio.h"

#include <QLabel>

// The working of a price as a small table: each step with its amount, then
// the total; an optional note under it (a recomputed price that differs).
class VistaConteggio final : public QLabel {
    Q_OBJECT
  public:
    explicit VistaConteggio(QWidget* genitore = nullptr);

    void mostra(const Conteggio& conteggio, const QString& nota = QString());
    void svuota();
    // The steps as lines "text  amount" and the note, as a test or a tooltip reads them.
    QStringList righe() const { return m_righe; }

    // The same table as HTML, for a tooltip.
    static QString html(const Conteggio& conteggio, const QString& nota = QString());

  private:
    QStringList m_righe;
};
