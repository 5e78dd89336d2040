#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;

// The date chooser behind the small calendar buttons beside date boxes: a
// month calendar driven by the arrows (Pag Su / Pag Giù change the month) and
// a box where the day can be typed as dd/mm/yyyy. Enter chooses, Esc closes
// without choosing. The caller writes the day into its box in its own format.
class SceltaData final : public QDialog {
    Q_OBJECT
  public:
    // Opens on `iniziale`, or on `oggi` when that is not a day; "Oggi" goes back to `oggi`.
    SceltaData(const QDate& iniziale, const QDate& oggi, const QString& titolo = QString(),
               QWidget* genitore = nullptr);

    QDate data() const;

    // The chosen day, nothing when the chooser was closed.
    static std::optional<QDate> scegli(QWidget* genitore, const QDate& iniziale, const QDate& oggi,
                                       const QString& titolo = QString());

  private:
    void mostra(const QDate& data);
    void daCasella();
    void conferma();

    QDate m_oggi;
    QCalendarWidget* m_calendario;
    QLineEdit* m_casella;
    QLabel* m_estesa;
};
