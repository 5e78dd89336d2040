#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QTimer;
struct Programma;

// Looks every ten seconds, while notifications are on, for the memos whose
// reminder falls in the current minute and shows them in the tray balloon,
// each memo at most once.
class SorveglianzaMemo final : public QObject {
    Q_OBJECT
  public:
    explicit SorveglianzaMemo(Programma& programma, QObject* genitore = nullptr);

    void avvia();
    // One look, as the timer does.
    void controlla();

  private:
    Programma& m_programma;
    QTimer* m_timer;
    QString m_minuto;  // the minute of the memos below
    QSet<QString> m_giaMostrati;
};
