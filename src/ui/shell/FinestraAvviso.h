#pragma once

#include <QWidget>

class QLabel;

// The small notice at the right edge of the screen: on top, half transparent,
// closed by a click.
class FinestraAvviso final : public QWidget {
    Q_OBJECT
  public:
    explicit FinestraAvviso(const QString& testo, QWidget* genitore = nullptr);
    static FinestraAvviso* mostra(const QString& testo);

  protected:
    void mousePressEvent(QMouseEvent* evento) override;

  private:
    QLabel* m_testo;
};
