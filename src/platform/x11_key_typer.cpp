// Xlib, through xdo.h, must come before any Qt header: its macros (Bool, Status, None...)
// would rewrite Qt's declarations. The few X values this file needs are copied into
// constants and the clashing macros undefined before Qt comes in.
extern "C" {
#include <xdo.h>
}
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
constexpr Window kNoWindow = None;
constexpr Window kPointerRoot = PointerRoot;
}  // namespace

#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef Unsorted
#undef CursorShape
#undef FontChange
#undef Success

#include <QByteArray>
#include <QSet>
#include <memory>
#include <thread>

#include "platform/error.h"
#include "platform/key_syntax.h"
#include "platform/x11_key_typer.h"

namespace platform {

namespace {

Error TypingFailed(const QString& description) {
    return Error(errnum::Automation, description);
}

struct XdoDeleter {
    void operator()(xdo_t* xdo) const { xdo_free(xdo); }
};
using XdoHandle = std::unique_ptr<xdo_t, XdoDeleter>;

XdoHandle Connect() {
    const QByteArray displayName = qgetenv("DISPLAY");
    if (displayName.isEmpty()) {
        throw TypingFailed(QStringLiteral(
            "The keys cannot be typed: there is no X display (DISPLAY is not set)."));
    }
    Display* display = XOpenDisplay(displayName.constData());
    if (display == nullptr) {
        throw TypingFailed(QStringLiteral("The keys cannot be typed: cannot connect to the X "
                                          "display \"%1\".")
                               .arg(QString::fromLocal8Bit(displayName)));
    }
    XdoHandle xdo(xdo_new_with_opened_display(display, displayName.constData(), 1));
    if (!xdo) {
        XCloseDisplay(display);
        throw TypingFailed(QStringLiteral("The keys cannot be typed: the X display \"%1\" "
                                          "does not offer key typing (XTest).")
                               .arg(QString::fromLocal8Bit(displayName)));
    }
    return xdo;
}

// XTest delivers keys wherever the keyboard focus is, and libxdo reports success even when
// that is nowhere; so look first.
void RequireFocusedWindow(Display* display) {
    Window focus = kNoWindow;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    const Window root = DefaultRootWindow(display);
    if (focus == kPointerRoot) {
        // The keys go to the window under the pointer, if there is one.
        Window pointerRoot = kNoWindow, child = kNoWindow;
        int rootX, rootY, winX, winY;
        unsigned int mask;
        XQueryPointer(display, root, &pointerRoot, &child, &rootX, &rootY, &winX, &winY, &mask);
        focus = child;
    }
    if (focus == kNoWindow || focus == root) {
        throw TypingFailed(
            QStringLiteral("The keys cannot be typed: no window has the keyboard focus."));
    }
}

// Every keysym on the keyboard map; a character outside it is typed through a spare
// keycode that libxdo rebinds for each such character.
QSet<KeySym> MappedKeysyms(Display* display) {
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode), maxCode - minCode + 1,
                                      &perCode);
    QSet<KeySym> keysyms;
    if (map != nullptr) {
        for (int i = 0; i < (maxCode - minCode + 1) * perCode; ++i) {
            if (map[i] != NoSymbol) {
                keysyms.insert(map[i]);
            }
        }
        XFree(map);
    }
    return keysyms;
}

KeySym CharacterKeysym(char32_t c) {
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) {
        return c;
    }
    return 0x01000000 | c;
}

// The keysym and modifiers a control character stands for, as a keyboard types it; other
// control characters are no key and are left out.
bool ControlCharacterKey(char32_t c, KeySym& keysym, std::uint8_t& extraModifiers) {
    extraModifiers = modifier::None;
    switch (c) {
        case 0x08:
            keysym = XK_BackSpace;
            return true;
        case 0x09:
            keysym = XK_Tab;
            return true;
        case 0x0d:
            keysym = XK_Return;
            return true;
        case 0x0a:
            keysym = XK_Return;
            extraModifiers = modifier::Control;
            return true;
        case 0x1b:
            keysym = XK_Escape;
            return true;
        default:
            return false;
    }
}

bool IsControlCharacter(char32_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0);
}

KeySym NamedKeysym(NamedKey key) {
    switch (key) {
        case NamedKey::Enter:
            return XK_Return;
        case NamedKey::Tab:
            return XK_Tab;
        case NamedKey::Escape:
            return XK_Escape;
        case NamedKey::Backspace:
            return XK_BackSpace;
        case NamedKey::Delete:
            return XK_Delete;
        case NamedKey::Insert:
            return XK_Insert;
        case NamedKey::Home:
            return XK_Home;
        case NamedKey::End:
            return XK_End;
        case NamedKey::PageUp:
            return XK_Page_Up;
        case NamedKey::PageDown:
            return XK_Page_Down;
        case NamedKey::Up:
            return XK_Up;
        case NamedKey::Down:
            return XK_Down;
        case NamedKey::Left:
            return XK_Left;
        case NamedKey::Right:
            return XK_Right;
        case NamedKey::Break:
            return XK_Break;
        case NamedKey::CapsLock:
            return XK_Caps_Lock;
        case NamedKey::NumLock:
            return XK_Num_Lock;
        case NamedKey::ScrollLock:
            return XK_Scroll_Lock;
        case NamedKey::PrintScreen:
            return XK_Print;
        case NamedKey::Help:
            return XK_Help;
        default:
            break;
    }
    return XK_F1 + (static_cast<int>(key) - static_cast<int>(NamedKey::F1));
}

class Session {
  public:
    Session(xdo_t* xdo, X11KeyTyper::Pace pace)
        : xdo_(xdo), display_(xdo->xdpy), pace_(pace), mapped_(MappedKeysyms(display_)) {}

    void Type(const std::vector<KeyAction>& actions) {
        for (const KeyAction& action : actions) {
            if (action.kind == KeyAction::Kind::Named) {
                Press(NamedKeysym(action.key), action.modifiers);
            } else if (IsControlCharacter(action.character)) {
                KeySym keysym = 0;
                std::uint8_t extra = modifier::None;
                if (ControlCharacterKey(action.character, keysym, extra)) {
                    Press(keysym, action.modifiers | extra);
                }
            } else if (action.modifiers != modifier::None) {
                Press(CharacterKeysym(action.character), action.modifiers);
            } else {
                TypeCharacter(action.character);
            }
        }
    }

  private:
    bool OnKeyboardMap(KeySym keysym) const { return mapped_.contains(keysym); }

    // libxdo finds the key and the Shift or AltGr level that a character on the keyboard
    // map needs. A character it binds to the spare keycode is read by the target with the
    // case rule of a one-symbol key (unshifted gives the small letter), so a capital one
    // goes with Shift held.
    void TypeCharacter(char32_t c) {
        const KeySym keysym = CharacterKeysym(c);
        if (!OnKeyboardMap(keysym) && QChar::toLower(c) != c) {
            Press(keysym, modifier::Shift);
            return;
        }
        const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
        const bool mapped = OnKeyboardMap(keysym);
        xdo_enter_text_window(xdo_, CURRENTWINDOW, utf8.constData(), PauseFor(mapped));
        Settle(mapped);
    }

    void Press(KeySym keysym, std::uint8_t modifiers) {
        const char* name = XKeysymToString(keysym);
        if (name == nullptr) {
            return;
        }
        QByteArray sequence;
        if (modifiers & modifier::Control)
            sequence += "ctrl+";
        if (modifiers & modifier::Alt)
            sequence += "alt+";
        if (modifiers & modifier::Shift)
            sequence += "shift+";
        sequence += name;
        const bool mapped = OnKeyboardMap(keysym);
        xdo_send_keysequence_window(xdo_, CURRENTWINDOW, sequence.constData(), PauseFor(mapped));
        Settle(mapped);
    }

    useconds_t PauseFor(bool mapped) const {
        return static_cast<useconds_t>((mapped ? pace_.mappedKey : pace_.remappedKey).count());
    }

    // After a character typed through the spare keycode, the target must read the key
    // before the keycode is bound to something else.
    void Settle(bool mapped) {
        if (!mapped) {
            XSync(display_, 0);
            std::this_thread::sleep_for(pace_.remappedKey);
        }
    }

    xdo_t* xdo_;
    Display* display_;
    X11KeyTyper::Pace pace_;
    QSet<KeySym> mapped_;
};

}  // namespace

void X11KeyTyper::SendKeys(const QString& keys, bool wait) {
    const std::vector<KeyAction> actions = ParseKeys(keys);
    XdoHandle xdo = Connect();
    RequireFocusedWindow(xdo->xdpy);
    Session(xdo.get(), pace_).Type(actions);
    if (wait) {
        XSync(xdo->xdpy, 0);
    } else {
        XFlush(xdo->xdpy);
    }
}

}  // namespace platform
