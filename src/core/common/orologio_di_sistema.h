#pragma once

#include "common/orologio.h"

// The computer's own clock, for the running program.
class OrologioDiSistema final : public Orologio {
  public:
    QDateTime adesso() const override { return QDateTime::currentDateTime(); }
};
