#include "services/messages.h"

#include "platform/dialogs.h"

namespace modStrings {

namespace {

constexpr qint16 kBackspace = 8;

}  // namespace

void ShowMsg(const QString& Prompt) {
    platform::dialogs().MsgBox(Prompt, platform::msgbox::OKOnly, QString());
}

void OnlyNumeric(qint16& KeyAscii) {
    if (KeyAscii == kBackspace) {
        return;
    }
    if (KeyAscii >= '0' && KeyAscii <= '9') {
        return;
    }
    KeyAscii = 0;
    platform::dialogs().Beep();
}

bool IsServerMessage(const QString& strText) {
    return strText.contains(QStringLiteral("/[SERVER: "), Qt::CaseSensitive);
}

}  // namespace modStrings
