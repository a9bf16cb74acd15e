#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace modStrings {

// Date and time texts in the system locale.
QString ShortDateText(const QDate& date);
QString LongTimeText(const QTime& time);
// The general date format: the short date, a blank and the long time; a time of exactly
// midnight shows the date alone.
QString GeneralDateText(const QDateTime& when);

}  // namespace modStrings
