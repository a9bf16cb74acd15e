#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/fake_clock.h"

TEST(FakeClock, StandsStillUntilMovedAndRestoresTheSystemClock) {
    const platform::Clock* system = &platform::clock();
    const QDateTime lastSecond(QDate(2026, 12, 31), QTime(23, 59, 59));
    {
        FakeClock clock(lastSecond);
        EXPECT_EQ(&platform::clock(), &clock);
        EXPECT_EQ(platform::clock().Now(), lastSecond);
        clock.advanceSeconds(1);
        EXPECT_EQ(platform::clock().Now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        clock.set(lastSecond.addDays(-1));
        EXPECT_EQ(platform::clock().Now(), lastSecond.addDays(-1));
    }
    EXPECT_EQ(&platform::clock(), system);
    EXPECT_TRUE(platform::clock().Now().isValid());
}
