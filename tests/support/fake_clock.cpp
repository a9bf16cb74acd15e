#include "support/fake_clock.h"

#include <utility>

FakeClock::FakeClock(QDateTime now) : now_(std::move(now)), previous_(&platform::clock()) {
    platform::setClock(this);
}

FakeClock::~FakeClock() {
    platform::setClock(previous_);
}

void FakeClock::set(QDateTime now) {
    now_ = std::move(now);
}

void FakeClock::advanceSeconds(int s) {
    now_ = now_.addSecs(s);
}

QDateTime FakeClock::Now() const {
    return now_;
}
