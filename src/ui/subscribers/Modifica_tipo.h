#pragma once

#include "subscribers/periodi.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <optional>

class QLineEdit;
class QRadioButton;
struct Programma;

// "Modifica Tipo abbonamento ": another period for a subscription. The expiry
// stays as it is (the next payment moves it by the new period) unless the
// operator chooses a start day, from which it is counted: that is a correction.
class Modifica_tipo final : public QDialog {
    Q_OBJECT
  public:
    // Opens on the vehicle's period (Mensile when its code is unknown) and its current expiry.
    Modifica_tipo(Programma& programma, std::optional<periodi::Periodo> periodo, const QDate& scadenza,
                  QWidget* genitore = nullptr);

    periodi::Periodo periodo() const;
    QDate scadenza() const { return m_scadenza; }

  private:
    void scelto();
    void ricalcola();

    Programma& m_programma;
    std::array<QRadioButton*, 6> m_opzioni{};
    QLineEdit* m_inizio;
    QLineEdit* m_fine;
    QDate m_data;
    QDate m_scadenza;
    bool m_inizioScelto = false;
};
