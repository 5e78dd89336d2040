#pragma once

#include <QDate>
#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QRadioButton;

// What of the shown week goes to print: one day or the whole week.
class Stampa_Appuntamenti final : public QDialog {
    Q_OBJECT
  public:
    // Today's day is chosen when it falls in the week, otherwise the whole week.
    Stampa_Appuntamenti(const QDate& lunedi, const QDate& oggi, QWidget* genitore = nullptr);

    // 0 = Monday ... 6 = Sunday; nothing for the whole week.
    std::optional<int> giorno() const;
    void scegliGiorno(int giorno);
    void scegliSettimana();

  private:
    std::vector<QRadioButton*> m_giorni;
    QCheckBox* m_settimana;
};
