#include "settings/key_press.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/codepage.h"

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
    const QByteArray code = platform::ToCodePage(QStringView(text).first(1));
    return static_cast<qint16>(static_cast<unsigned char>(code.front()));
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
    std::function<void(qint16&)> handler_;
};

}  // namespace

void OnKeyPress(QWidget& box, std::function<void(qint16& KeyAscii)> handler) {
    // Dropped text would reach the box without a key press; the station's boxes take none.
    box.setAcceptDrops(false);
    new KeyPressFilter(box, std::move(handler));
}
