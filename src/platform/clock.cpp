#include "platform/clock.h"

namespace platform {

namespace {

class SystemClock : public Clock {
  public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock kSystemClock;
const Clock* installedClock = nullptr;

}  // namespace

const Clock& clock() {
    return installedClock ? *installedClock : kSystemClock;
}

void setClock(const Clock* replacement) {
    // Installing the system clock itself is the same as restoring it.
    installedClock = replacement == &kSystemClock ? nullptr : replacement;
}

}  // namespace platform
