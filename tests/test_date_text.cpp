/*
 * Tests the texts for dates and times under several locales. The general form joins the short date
 * and the long time with a blank and leaves the time out at midnight. Each test sets up its locale
 * first, because the expected texts depend on it.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "platform/date_text.h"
#include "support/system_locale.h"

using platform::GeneralDateText;
using platform::LongTimeText;
using platform::ShortDateText;

namespace {

// A day above 12 makes the order of day and month visible: 12/26/26 in the United States,
// 26/12/2026 in Britain.
const QDate kDay(2026, 12, 26);

}  // namespace

TEST(DateText, GeneralDateIsShortDateBlankLongTime) {
    const SystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ShortDateText(kDay), "12/26/26");
    EXPECT_EQ(LongTimeText(QTime(13, 5, 9)), "1:05:09 PM");
    EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(13, 5, 9))), "12/26/26 1:05:09 PM");
    EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(0, 0, 1))), "12/26/26 12:00:01 AM");
    EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(23, 59, 59))), "12/26/26 11:59:59 PM");
}

TEST(DateText, MidnightShowsTheDateAlone) {
    const SystemLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(0, 0))), "26/12/2026");
    // The text shows whole seconds, so the first second of the day is midnight throughout.
    EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(0, 0, 0, 999))), "26/12/2026");
    EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(0, 0, 1))), "26/12/2026 00:00:01");
    // A time zone on the value changes nothing: midnight in UTC still shows the date alone.
    EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(0, 0), QTimeZone::utc())), "26/12/2026");
}

TEST(DateText, LongTimeCarriesNoTimeZoneWhereverTheLocalePutsIt) {
    // The list includes locales that differ from the plain colon form: Finnish separates with
    // dots, and Bulgarian puts a suffix after the time that has to stay.
    const struct {
        QLocale locale;
        const char* time;
    } cases[] = {
        {QLocale::c(), "13:05:09"},
        {QLocale(QLocale::German, QLocale::Germany), "13:05:09"},
        {QLocale(QLocale::Chinese, QLocale::China), "13:05:09"},
        {QLocale(QLocale::Finnish, QLocale::Finland), "13.05.09"},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "13:05:09 \u0447."},
    };
    for (const auto& c : cases) {
        const SystemLocale locale(c.locale);
        EXPECT_EQ(LongTimeText(QTime(13, 5, 9)), QString::fromUtf8(c.time))
            << c.locale.name().toStdString();
        // The value is given in UTC on purpose, so that a zone name slipping into the text would
        // make the comparison fail.
        EXPECT_EQ(GeneralDateText(QDateTime(kDay, QTime(13, 5, 9), QTimeZone::utc())),
                  ShortDateText(kDay) + u' ' + QString::fromUtf8(c.time));
    }
}
