#include "settings/key_press.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/codepage.h"

namespace {

// The key code of a typed character: its byte in the station's code page.
qint16 CodeOfCharacter(QChar character) {
    const QByteArray code = platform::ToCodePage(QStringView(&character, 1));
    return static_cast<qint16>(static_cast<unsigned char>(code.front()));
}

}  // namespace

std::optional<qint16> KeyAsciiOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    switch (event.key()) {
        case Qt::Key_Backspace:
            return ctrl ? 127 : 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ctrl ? 10 : 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            // Some platforms give these a control character as text; Windows types nothing.
            return std::nullopt;
        default:
            break;
    }
    // Ctrl with Alt is how Windows reports AltGr, which types characters.
    if (ctrl && !alt) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
            return static_cast<qint16>(event.key() - Qt::Key_A + 1);
        }
        return std::nullopt;
    }
    if (alt && !ctrl) {
        return std::nullopt;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.front().unicode() < 0x20 || text.front().unicode() == 0x7f) {
        return std::nullopt;
    }
    return CodeOfCharacter(text.front());
}

namespace {

// Qt's box types the character of an Alt combination, which the station's boxes never type:
// such a key makes no KeyPress there, and nothing else either.
bool IsAltCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    return mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}

class KeyPressFilter : public QObject {
  public:
    KeyPressFilter(QWidget& box, std::function<void(qint16&)> handler)
        : QObject(&box), handler_(std::move(handler)) {
        box.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            return FilterCommit(*watched, *static_cast<QInputMethodEvent*>(event));
        }
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const QKeyEvent& key = *static_cast<QKeyEvent*>(event);
        const std::optional<qint16> code = KeyAsciiOf(key);
        if (!code) {
            return IsAltCharacter(key);
        }
        qint16 keyAscii = *code;
        handler_(keyAscii);
        return keyAscii == 0;
    }

  private:
    // Every character that an input method commits (a dead key and a letter, say) is a typed
    // key all the same: each goes through the handler, and the box gets those it let through.
    bool FilterCommit(QObject& box, const QInputMethodEvent& event) {
        if (resending_ || event.commitString().isEmpty()) {
            return false;
        }
        QString kept;
        for (const QChar character : event.commitString()) {
            qint16 keyAscii = CodeOfCharacter(character);
            handler_(keyAscii);
            if (keyAscii != 0) {
                kept.append(character);
            }
        }
        if (kept == event.commitString()) {
            return false;
        }
        QInputMethodEvent filtered(event.preeditString(), event.attributes());
        filtered.setCommitString(kept, event.replacementStart(), event.replacementLength());
        resending_ = true;
        QCoreApplication::sendEvent(&box, &filtered);
        resending_ = false;
        return true;
    }

    std::function<void(qint16&)> handler_;
    bool resending_ = false;
};

}  // namespace

void OnKeyPress(QWidget& box, std::function<void(qint16& KeyAscii)> handler) {
    // Dropped text would reach the box without a key press; the station's boxes take none.
    box.setAcceptDrops(false);
    new KeyPressFilter(box, std::move(handler));
}
