/*
 * Shows messages and failures through platform::dialogs() and filters typed keys; ShowFailure
 * turns an exception into text with FailureDescription and hands it to ShowMsg.
 */
#include "services/messages.h"

#include "platform/dialogs.h"
#include "platform/error.h"

namespace modStrings {

namespace {

constexpr qint16 kBackspace = 8;

}  // namespace

void ShowMsg(const QString& Prompt) {
    platform::dialogs().MsgBox(Prompt, platform::msgbox::OKOnly, QString());
}

QString FailureDescription(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const platform::Error*>(&failure)) {
        return error->description();
    }
    return QString::fromLocal8Bit(failure.what());
}

void ShowFailure(const std::exception& failure) {
    ShowMsg(FailureDescription(failure));
}

void OnlyNumeric(qint16& KeyAscii) {
    if (KeyAscii == kBackspace) {
        return;
    }
    if (KeyAscii >= '0' && KeyAscii <= '9') {
        return;
    }
    // An 'a' (97) ends up as 0, which the key filter behind OnKeyPress takes as a key to swallow.
    KeyAscii = 0;
    platform::dialogs().Beep();
}

bool IsServerMessage(const QString& strText) {
    return strText.contains(QStringLiteral("/[SERVER: "), Qt::CaseSensitive);
}

}  // namespace modStrings
