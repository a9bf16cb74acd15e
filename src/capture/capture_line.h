#pragma once

#include <QDateTime>
#include <QString>

namespace capture {

// One line of the capture and error files: the text unchanged (line breaks included), a
// hyphen, the date and time in the general date format, and a line break.
QString CaptureLine(const QString& text, const QDateTime& when);

// Appends the capture line of text, dated now, to the file in the station's code page:
// the file is opened for appending (created when missing), written and closed, so the line
// is in the file when this returns and nothing stays open after a failure. Throws
// platform::Error when the file cannot be opened or written; a line that could not be
// written whole is taken out again, so the file is as it was before the call.
void AppendCaptureLine(const QString& path, const QString& text);

}  // namespace capture
