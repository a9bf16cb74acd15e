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

constexpr int kDeviceIoError = 57;

[[noreturn]] void ThrowOpenFailure(const QString& path) {
    if (!QFileInfo(path).absoluteDir().exists()) {
        throw platform::Error(platform::errnum::PathNotFound, QStringLiteral("Path not found"));
    }
    throw platform::Error(platform::errnum::PathFileAccess,
                          QStringLiteral("Path/File access error"));
}

}  // namespace

QString CaptureLine(const QString& text, const QDateTime& when) {
    return text + u'-' + platform::GeneralDateText(when) + QStringLiteral("\r\n");
}

void AppendCaptureLine(const QString& path, const QString& text) {
    // Opened, written and closed within this call: the file never stays open between
    // lines, so a failed write leaves nothing behind that could block the next one.
    QFile file(path);
    if (!file.open(QIODevice::Append)) {
        ThrowOpenFailure(path);
    }
    const QByteArray bytes = platform::ToCodePage(CaptureLine(text, platform::clock().Now()));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        throw platform::Error(kDeviceIoError, QStringLiteral("Device I/O error"));
    }
}

}  // namespace capture
