#pragma once

#include <QDateTime>

// Where "now" comes from. Windows and logic ask this, never the system clock,
// so tests can move time on.
class Orologio {
  public:
    virtual ~Orologio() = default;
    virtual QDateTime adesso() const = 0;
    QDate oggi() const { return adesso().date(); }
};
