#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// The station's 8-bit text is Windows-1252. Every byte maps to one character and back,
// the five unassigned bytes to the C1 controls U+0081, U+008D, U+008F, U+0090, U+009D.
QString FromCodePage(QByteArrayView bytes);

// Characters that the code page lacks become '?' (one for a character outside the 16-bit
// range).
QByteArray ToCodePage(QStringView text);

}  // namespace platform
