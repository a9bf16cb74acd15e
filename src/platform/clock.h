#pragma once

#include <QDateTime>

namespace platform {

// The current date and time. Tests install a clock of their own (midnight, day boundaries).
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

// The clock the station uses; the system clock unless a test installed another.
const Clock& clock();

// Installs a clock (not owned; nullptr restores the system clock).
void setClock(const Clock* replacement);

}  // namespace platform
