#pragma once

#include <QString>

namespace capture {

// The text without the blanks (32) at either end. Only the blank is trimmed: a tab or
// other control character at the edge is part of the text.
QString TrimBlanks(const QString& text);

}  // namespace capture
