#pragma once

#include <QDateTime>
#include <QString>

namespace capture {

// The measured values of one scanner record, 0 where a field gave none.
struct ScannerValues {
    QString barcode;
    double height = 0;
    double width = 0;
    double length = 0;
    double weight = 0;
    qint32 code = 0;
};

// A dimension field to a double and a PLC code field to a 32-bit integer, by the number
// rules of modStrings::CDbl and CLng, except that only blanks may stand around the number:
// a tab, line break or no-break space before or after it makes the field no number. Throw
// platform::Error ("Type mismatch", "Overflow").
double FieldDouble(const QString& field);
qint32 FieldCode(const QString& field);

// A double in the general number format of the system locale: up to 15 significant digits,
// the locale's decimal separator, no digit grouping, no leading or trailing zeros.
QString GeneralNumber(double value);

// The PLC code as plain decimal digits, a minus sign when negative.
QString CodeText(qint32 code);

// The line that the output pane shows for a record: barcode, height, width, length, weight,
// PLC code, the short date and the long time of now, joined by "~".
QString ScannerDisplayLine(const ScannerValues& values, const QDateTime& now);

// The answer to a scanner record: "+", the PLC code, "+", the gate.
QString ScannerReply(qint32 code, const QString& gate);

}  // namespace capture
