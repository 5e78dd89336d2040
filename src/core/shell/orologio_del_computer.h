#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Sets the computer's own date and time (the system's time service, which
// asks for authorisation). Never through a stored password.
class OrologioDelComputer {
  public:
    virtual ~OrologioDelComputer() = default;
    // Nothing when done; otherwise why it was refused, for the operator.
    virtual std::optional<QString> imposta(const QDateTime& quando) = 0;
};
