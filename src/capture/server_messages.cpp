#include "capture/server_messages.h"

#include "capture/failure_handling.h"
#include "capture/trim_spaces.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "services/messages.h"

namespace capture {

namespace {

const QString kTag = QStringLiteral("/[SERVER: ");
constexpr int kAddUserLength = 8;

// Character by character, so that the text keeps its length: a letter whose capital is
// two letters (as the sharp s) stays as it is.
QString UpperKeepingLength(const QString& text) {
    QString upper = text;
    for (QChar& ch : upper) {
        ch = ch.toUpper();
    }
    return upper;
}

}  // namespace

void ServerMessageArrival(MainWindowHost& host, const std::function<QByteArray(int)>& getData) {
    ShowFailures([&] {
        const QString strData = platform::FromCodePage(getData(kServerMessageMaxBytes));
        if (modStrings::IsServerMessage(TrimSpaces(strData))) {
            ParseServerMessage(host, strData);
        } else {
            host.DisplayText(strData);
        }
    });
}

void ParseServerMessage(MainWindowHost& host, const QString& strText) {
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype tag = strText.indexOf(kTag, searchFrom, Qt::CaseSensitive);
        if (tag < 0) {
            return;
        }
        const qsizetype close = strText.indexOf(u']', tag);
        if (close < 0) {
            platform::dialogs().Beep();
            host.DisplayText(QStringLiteral("Recieved an Incomplete command"));
            return;
        }
        const qsizetype commandStart = tag + kTag.size();
        const QString command = strText.mid(commandStart, close - commandStart);
        const QString word = UpperKeepingLength(TrimSpaces(command));
        if (word == u"CLEARLIST") {
            host.ClearUsers();
        }
        if (word == u"DISCONNECT") {
            // With the line break that the pane adds, an empty line follows the message.
            host.DisplayText(QStringLiteral("You have been disconnected from the server \r\n"));
            host.CloseLink();
        }
        if (UpperKeepingLength(command.left(kAddUserLength)) == u"ADDUSER:") {
            host.AddUser(command.mid(kAddUserLength));
        }
        searchFrom = close;
    }
}

}  // namespace capture
