#include "platform/date_text.h"

#include <QLocale>

namespace platform {

// The default locale is the system's; only tests set another.

namespace {

// The locale's long time format without its time-zone field ("t"); the blanks that set
// that field apart go with it. Quoted literal text is kept as it is.
QString LongTimeFormatWithoutZone() {
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    bool afterZone = false;
    for (const QChar ch : format) {
        if (!quoted && ch == u't') {
            while (result.endsWith(u' ')) {
                result.chop(1);
            }
            afterZone = true;
            continue;
        }
        if (afterZone) {
            if (ch == u' ') {
                continue;
            }
            // A zone between two fields leaves one blank between them.
            if (!result.isEmpty()) {
                result.append(u' ');
            }
            afterZone = false;
        }
        if (ch == u'\'') {
            quoted = !quoted;
        }
        result.append(ch);
    }
    return result;
}

}  // namespace

QString ShortDateText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString LongTimeText(const QTime& time) {
    return QLocale().toString(time, LongTimeFormatWithoutZone());
}

QString GeneralDateText(const QDateTime& when) {
    const QString date = ShortDateText(when.date());
    // The time is shown to the second, so the whole first second of a day is midnight.
    if (when.time().hour() == 0 && when.time().minute() == 0 && when.time().second() == 0) {
        return date;
    }
    return date + u' ' + LongTimeText(when.time());
}

}  // namespace platform
