#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace platform {

// Date and time texts in the system locale (QLocale's default, which tests may set).
QString ShortDateText(const QDate& date);
// The long time carries no time-zone name.
QString LongTimeText(const QTime& time);
// The general date format: the short date, a blank and the long time; a time of exactly
// midnight (to the second) shows the date alone.
QString GeneralDateText(const QDateTime& when);

}  // namespace platform
