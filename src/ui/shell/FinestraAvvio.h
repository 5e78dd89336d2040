#pragma once

#include <QWidget>

// The start-up window: the product caption and the company line, shown
// borderless in the middle of the screen for two seconds.
class FinestraAvvio final : public QWidget {
    Q_OBJECT
  public:
    explicit FinestraAvvio(const QString& ditta, QWidget* genitore = nullptr);
    // Shows it, waits two seconds and closes it.
    void mostraPerDueSecondi();
};
