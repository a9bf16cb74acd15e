#include "capture/capture_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/date_text.h"
#include "platform/error.h"

namespace capture {

namespace {

[[noreturn]] void ThrowOpenFailure(const QString& path) {
    if (!QFileInfo(path).absoluteDir().exists()) {
        throw platform::PathNotFoundError();
    }
    throw platform::PathFileAccessError();
}

}  // namespace

QString CaptureLine(const QString& text, const QDateTime& when) {
    return text + u'-' + platform::GeneralDateText(when) + QStringLiteral("\r\n");
}

void AppendCaptureLine(const QString& path, const QString& text) {
    // Opened, written and closed within this call: the file never stays open between
    // lines, so a failed write leaves nothing behind that could block the next one.
    // Unbuffered, so that no part of a line that failed is written later, at the close.
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) {
        ThrowOpenFailure(path);
    }
    const qint64 sizeBefore = file.size();
    const QByteArray bytes = platform::ToCodePage(CaptureLine(text, platform::clock().Now()));
    if (file.write(bytes) != bytes.size()) {
        // A full disk may take part of the line: cut it off again, so that the next line does
        // not run on from a fragment.
        static_cast<void>(file.resize(sizeBefore));
        throw platform::DeviceIoError();
    }
}

}  // namespace capture
