#pragma once

#include <QDateTime>

#include "platform/clock.h"

// While it lives, the station reads the time from here; it stands still until set or
// advanced.
class FakeClock : public platform::Clock {
  public:
    explicit FakeClock(QDateTime now);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void set(QDateTime now);
    void advanceSeconds(int s);
    QDateTime Now() const override;

  private:
    QDateTime now_;
    const platform::Clock* previous_;
};
