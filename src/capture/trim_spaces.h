#pragma once

#include <QString>

namespace capture {

// The text without the spaces (32) at either end. Only the space is trimmed: a tab or
// other control character at the edge is part of the text.
QString TrimSpaces(const QString& text);

}  // namespace capture
