#pragma once

#include "shell/orologio_del_computer.h"

// The computer's clock through systemd's timedated over the system D-Bus; polkit
// asks the user for the right to change it. Refused while automatic time
// synchronisation is on.
class OrologioTimedated final : public OrologioDelComputer {
  public:
    std::optional<QString> imposta(const QDateTime& quando) override;
};
