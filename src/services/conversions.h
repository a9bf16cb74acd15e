#pragma once

#include <QString>

namespace modStrings {

// Text to a 16-bit integer: blanks around the number allowed, a fraction rounds half to
// even. Throws platform::Error "Type mismatch" (13) for empty or non-numeric text and
// "Overflow" (6) outside -32768..32767.
qint16 CInt(const QString& text);

// The same to a 32-bit integer.
qint32 CLng(const QString& text);

// The number that a text begins with: blanks ignored, reading stops at the first character
// that cannot continue the number, no digits gives 0.
double Val(const QString& text);

}  // namespace modStrings
