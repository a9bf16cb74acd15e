#include "support/wait_until.h"

#include <QDeadlineTimer>
#include <QTest>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return condition();
        }
        QTest::qWait(1);
    }
    return true;
}
