#include "capture/command_buttons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/error.h"

namespace capture {

DeviceAddress& Command1DeviceAddress() {
    static DeviceAddress address{QStringLiteral("192.168.1.100"), 5000};
    return address;
}

namespace {

constexpr int kHideReadOnly = 4;
constexpr int kCsvFilterIndex = 2;
// The pieces between the "0" characters that a file must give.
constexpr int kRequiredPieces = 7;

void ShowFileMessage(const char* message) {
    platform::dialogs().MsgBox(QString::fromLatin1(message),
                               platform::msgbox::OKOnly | platform::msgbox::Exclamation,
                               QStringLiteral("Error"));
}

}  // namespace

QString openfiletxt(CommonDialog& cd1, QWidget* parent) {
    // The trailing "|" adds no entry; the second entry keeps its leading blank.
    cd1.Filter = QStringLiteral("Text File (*.txt)|*.txt| EXCEL CSV Files(*.CSV)|*.CSV|");
    cd1.Flags = kHideReadOnly;
    cd1.FilterIndex = kCsvFilterIndex;
    cd1.ShowOpen(parent);
    return cd1.FileName;
}

QString ReadLinesJoinedByZero(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir()) {
        throw platform::PathFileAccessError();
    }
    if (!info.exists()) {
        if (!info.absoluteDir().exists()) {
            throw platform::PathNotFoundError();
        }
        throw platform::Error(platform::errnum::FileNotFound, QStringLiteral("File not found"));
    }
    // A file in use by the database engine, as a file another program holds locked: closing a
    // descriptor of ours on it would drop every lock that the engine holds on it.
    if (platform::IsInUseByOpenDatabase(path)) {
        throw platform::Error(platform::errnum::PermissionDenied,
                              QStringLiteral("Permission denied"));
    }
    // Read whole and closed at once: a failed read leaves nothing open for the next run.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::PathFileAccessError();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw platform::DeviceIoError();
    }
    const QString content = platform::FromCodePage(bytes);

    // A lone line feed is part of its line.
    QString text;
    qsizetype lineStart = 0;
    while (lineStart < content.size()) {
        qsizetype lineEnd = content.indexOf(u'\r', lineStart);
        if (lineEnd < 0) {
            lineEnd = content.size();
        }
        text += content.mid(lineStart, lineEnd - lineStart) + u'0';
        lineStart = lineEnd + 1;
        if (lineStart < content.size() && content.at(lineStart) == u'\n') {
            ++lineStart;
        }
    }
    return text;
}

void readfiletxt(const QString& path) {
    try {
        const QString text = ReadLinesJoinedByZero(path);
        if (text.count(u'0') + 1 < kRequiredPieces) {
            throw platform::SubscriptOutOfRangeError();
        }
    } catch (const platform::Error& failure) {
        switch (failure.number()) {
            case platform::errnum::PathFileAccess:
                ShowFileMessage("Please Enter File Path !");
                break;
            case platform::errnum::FileNotFound:
                ShowFileMessage("File Not Found !");
                break;
            case platform::errnum::PathNotFound:
                ShowFileMessage("Path Not Found !");
                break;
            default:
                platform::dialogs().MsgBox(
                    QString::number(failure.number()) + u' ' + failure.description(),
                    platform::msgbox::OKOnly, QString());
                break;
        }
    }
}

}  // namespace capture
