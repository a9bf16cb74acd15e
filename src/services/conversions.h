#pragma once

#include <QString>

namespace modStrings {

// Text to a 16-bit integer, read as CDbl reads it; a fraction rounds half to even. Throws
// platform::Error "Type mismatch" (13) for empty or non-numeric text and "Overflow" (6) outside
// -32768..32767.
qint16 CInt(const QString& text);

// The same to a 32-bit integer.
qint32 CLng(const QString& text);

// Text to a double by the number rules of the system locale, QLocale's default: sign,
// decimal and group separators, exponent; blanks around the number allowed. Throws
// "Type mismatch" (13) for empty or non-numeric text and "Overflow" (6) beyond the range of
// a double.
double CDbl(const QString& text);

// The number that a text begins with, read as a decimal number with "." as its point:
// blanks, tabs and line feeds are ignored anywhere, reading stops at the first character
// that cannot continue the number, no digits gives 0. Never throws (an exponent beyond the
// range of a double gives an infinity).
double Val(const QString& text);

}  // namespace modStrings
