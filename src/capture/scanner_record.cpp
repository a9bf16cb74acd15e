#include "capture/scanner_record.h"

#include <QLocale>
#include <QStringList>

#include "platform/date_text.h"

namespace capture {

namespace {

constexpr int kGeneralDigits = 15;

}  // namespace

QString GeneralNumber(double value) {
    // The default locale is the system's; only tests set another.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', kGeneralDigits);
}

QString CodeText(qint32 code) {
    return QString::number(code);
}

QString ScannerDisplayLine(const ScannerValues& values, const QDateTime& now) {
    return QStringList{values.barcode,
                       GeneralNumber(values.height),
                       GeneralNumber(values.width),
                       GeneralNumber(values.length),
                       GeneralNumber(values.weight),
                       CodeText(values.code),
                       platform::ShortDateText(now.date()),
                       platform::LongTimeText(now.time())}
        .join(u'~');
}

QString ScannerReply(qint32 code, const QString& gate) {
    return u'+' + CodeText(code) + u'+' + gate;
}

}  // namespace capture
