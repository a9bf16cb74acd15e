#include "capture/scanner_record.h"

#include <QLocale>
#include <QStringList>

#include "capture/trim_spaces.h"
#include "platform/date_text.h"
#include "platform/error.h"
#include "services/conversions.h"

namespace capture {

namespace {

constexpr int kGeneralDigits = 15;

// The field without the blanks around its number. The shared conversion would also drop
// any other white space there, which a scanner's field never holds around a number.
QString BlankFramedNumber(const QString& field) {
    const QString number = TrimSpaces(field);
    if (!number.isEmpty() && (number.front().isSpace() || number.back().isSpace())) {
        throw platform::TypeMismatchError();
    }
    return number;
}

}  // namespace

double FieldDouble(const QString& field) {
    return modStrings::CDbl(BlankFramedNumber(field));
}

qint32 FieldCode(const QString& field) {
    return modStrings::CLng(BlankFramedNumber(field));
}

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
