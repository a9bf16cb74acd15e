// Xlib, through xdo.h, must come before any Qt header: its macros (Bool, Status, None...)
// would rewrite Qt's declarations. The few X values this file needs are copied into
// constants and the clashing macros undefined before Qt comes in.
extern "C" {
#include <xdo.h>
}
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {
constexpr Window kNoWindow = None;
constexpr Window kPointerRoot = PointerRoot;
constexpr int kMappingNotify = MappingNotify;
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
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/key_syntax.h"
#include "platform/x11_key_typer.h"

namespace platform {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

struct XdoDeleter {
    void operator()(xdo_t* xdo) const { xdo_free(xdo); }
};
using XdoHandle = std::unique_ptr<xdo_t, XdoDeleter>;

DisplayHandle Connect(const QByteArray& displayName) {
    if (displayName.isEmpty()) {
        throw KeysCannotBeTyped(QStringLiteral("there is no X display (DISPLAY is not set)."));
    }
    DisplayHandle display(XOpenDisplay(displayName.constData()));
    if (!display) {
        throw KeysCannotBeTyped(QStringLiteral("cannot connect to the X display \"%1\".")
                                    .arg(QString::fromLocal8Bit(displayName)));
    }
    return display;
}

// The name of a keysym for a libxdo key sequence. Xlib makes the names of Unicode keysyms
// in memory of their own that nobody frees; those are written out here instead.
QByteArray KeysymName(KeySym keysym) {
    if (keysym >= 0x01000100 && keysym <= 0x0110ffff) {
        return "U" + QByteArray::number(static_cast<qulonglong>(keysym & 0xffffff), 16)
                         .toUpper()
                         .rightJustified(4, '0');
    }
    return QByteArray(XKeysymToString(keysym));
}

// The X connection and the libxdo handle that the process types through, kept from one call
// to the next: each new libxdo handle leaves memory behind that libxdo never frees. A handle
// holds the keyboard map as it was when it was made, so it is made again when the map of
// the display has changed since (another layout); the keys this typer binds for a call are
// pressed by their keycodes and need no new handle.
class TypingConnection {
  public:
    static TypingConnection& Instance() {
        static TypingConnection connection;
        return connection;
    }

    std::mutex& Lock() { return lock_; }

    // The connection to the display of that name, opened on first use and again when the
    // name changes. Events the display sent since the last call (notices of keyboard map
    // changes above all) are taken from the queue, so that it cannot grow.
    Display* Open(const QByteArray& displayName) {
        if (!display_ || displayName != name_) {
            xdo_.reset();
            display_.reset();
            display_ = Connect(displayName);
            name_ = displayName;
        }
        while (XPending(display_.get()) > 0) {
            XEvent event;
            XNextEvent(display_.get(), &event);
            if (event.type == kMappingNotify) {
                XRefreshKeyboardMapping(&event.xmapping);
            }
        }
        return display_.get();
    }

    // The libxdo handle for a keyboard map as the display holds it now.
    xdo_t* Xdo(const std::vector<KeySym>& keyboardMap) {
        if (!xdo_ || keyboardMap != xdoMap_) {
            xdo_.reset(xdo_new_with_opened_display(display_.get(), name_.constData(), 0));
            if (!xdo_) {
                throw KeysCannotBeTyped(
                    QStringLiteral("the X display \"%1\" does not offer key typing.")
                        .arg(QString::fromLocal8Bit(name_)));
            }
            xdoMap_ = keyboardMap;
        }
        return xdo_.get();
    }

  private:
    TypingConnection() = default;

    std::mutex lock_;
    QByteArray name_;
    DisplayHandle display_;
    XdoHandle xdo_;  // made for display_, so let go before it
    std::vector<KeySym> xdoMap_;
};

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
        throw KeysCannotBeTyped(QStringLiteral("no window has the keyboard focus."));
    }
}

KeySym CharacterKeysym(char32_t c) {
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) {
        return c;
    }
    return 0x01000000 | c;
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

// One key press as X sees it: a keysym with modifiers held, typed as a character (libxdo
// picks the Shift or AltGr level) or pressed as a key.
struct Keystroke {
    KeySym keysym = 0;
    std::uint8_t modifiers = modifier::None;
    bool asCharacter = false;
    char32_t character = 0;
};

// The keystroke of an action; nothing for a control character that is no key. Control
// characters that are keys type as a keyboard types them (a line feed is Ctrl+Enter).
std::optional<Keystroke> KeystrokeOf(const KeyAction& action) {
    if (action.kind == KeyAction::Kind::Named) {
        return Keystroke{NamedKeysym(action.key), action.modifiers};
    }
    const char32_t c = action.character;
    if (IsControlCharacter(c)) {
        switch (c) {
            case 0x08:
                return Keystroke{XK_BackSpace, action.modifiers};
            case 0x09:
                return Keystroke{XK_Tab, action.modifiers};
            case 0x0d:
                return Keystroke{XK_Return, action.modifiers};
            case 0x0a:
                return Keystroke{XK_Return,
                                 static_cast<std::uint8_t>(action.modifiers | modifier::Control)};
            case 0x1b:
                return Keystroke{XK_Escape, action.modifiers};
            default:
                return std::nullopt;
        }
    }
    return Keystroke{CharacterKeysym(c), action.modifiers, action.modifiers == modifier::None, c};
}

// The keyboard map of the display, and the spare keycodes (those without any keysym) that
// keysyms missing from it are bound to for one call. A letter is bound together with its
// other case, small on the first level and capital on the second, as keyboards hold them.
class KeyboardMap {
  public:
    explicit KeyboardMap(Display* display) : display_(display) {
        XDisplayKeycodes(display, &minCode_, &maxCode_);
        KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode_),
                                          maxCode_ - minCode_ + 1, &perCode_);
        if (map != nullptr) {
            original_.assign(map, map + (maxCode_ - minCode_ + 1) * perCode_);
            XFree(map);
        }
        for (int code = minCode_; code <= maxCode_ && perCode_ > 0; ++code) {
            bool empty = true;
            for (int level = 0; level < perCode_; ++level) {
                const KeySym keysym = original_[Index(code, level)];
                if (keysym != NoSymbol) {
                    onMap_.insert(keysym);
                    empty = false;
                }
            }
            if (empty) {
                spare_.push_back(code);
            }
        }
    }

    bool OnMap(KeySym keysym) const { return onMap_.contains(keysym); }
    std::size_t SpareKeycodes() const { return spare_.size(); }
    const std::vector<KeySym>& Original() const { return original_; }

    // Where Bind put a keysym: its keycode and level (0 or 1); nothing when it is not bound.
    std::optional<std::pair<int, int>> BoundKey(KeySym keysym) const {
        const auto where = boundKeys_.find(keysym);
        if (where == boundKeys_.end()) {
            return std::nullopt;
        }
        return where->second;
    }

    // The keysyms a missing keysym is bound with: itself and its other case.
    static std::pair<KeySym, KeySym> CasePair(KeySym keysym) {
        KeySym lower = NoSymbol, upper = NoSymbol;
        XConvertCase(keysym, &lower, &upper);
        return lower == upper ? std::pair{keysym, KeySym(NoSymbol)} : std::pair{lower, upper};
    }

    // Binds each pair to a spare keycode of its own, in one change of the map.
    void Bind(const std::vector<std::pair<KeySym, KeySym>>& pairs) {
        if (pairs.empty()) {
            return;
        }
        bound_ = original_;
        boundKeys_.clear();
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            bound_[Index(spare_[i], 0)] = pairs[i].first;
            boundKeys_[pairs[i].first] = {spare_[i], 0};
            if (perCode_ > 1) {
                bound_[Index(spare_[i], 1)] = pairs[i].second;
                if (pairs[i].second != NoSymbol) {
                    boundKeys_[pairs[i].second] = {spare_[i], 1};
                }
            }
        }
        changedUpTo_ = spare_[pairs.size() - 1];
        Change(bound_);
    }

    // Puts the map back as it was.
    void Restore() {
        if (changedUpTo_ != 0) {
            Change(original_);
            changedUpTo_ = 0;
        }
        boundKeys_.clear();
    }

  private:
    std::size_t Index(int code, int level) const {
        return static_cast<std::size_t>((code - minCode_) * perCode_ + level);
    }

    void Change(std::vector<KeySym>& map) {
        const int first = spare_.front();
        XChangeKeyboardMapping(display_, first, perCode_, map.data() + Index(first, 0),
                               changedUpTo_ - first + 1);
        XSync(display_, 0);
    }

    Display* display_;
    int minCode_ = 0, maxCode_ = 0, perCode_ = 0;
    std::vector<KeySym> original_, bound_;
    QSet<KeySym> onMap_;
    std::vector<int> spare_;
    std::map<KeySym, std::pair<int, int>> boundKeys_;
    int changedUpTo_ = 0;
};

// Types the actions, as many at a time as the spare keycodes allow binding for.
class Session {
  public:
    // The handle is taken before anything is bound, so that it holds the display's own map.
    Session(Display* display, TypingConnection& connection, X11KeyTyper::Pace pace)
        : display_(display), pace_(pace), map_(display), xdo_(connection.Xdo(map_.Original())) {}

    void Type(const std::vector<KeyAction>& actions) {
        std::vector<Keystroke> strokes;
        for (const KeyAction& action : actions) {
            if (const auto stroke = KeystrokeOf(action)) {
                strokes.push_back(*stroke);
            }
        }
        for (auto next = strokes.cbegin(); next != strokes.cend();) {
            next = TypeSome(next, strokes.cend());
        }
    }

  private:
    using Strokes = std::vector<Keystroke>::const_iterator;

    // Binds what the strokes from first on need, as far as the spare keycodes go, types
    // those strokes and puts the map back; returns where it stopped.
    Strokes TypeSome(Strokes first, Strokes last) {
        std::vector<std::pair<KeySym, KeySym>> pairs;
        Strokes end = first;
        for (; end != last; ++end) {
            if (map_.OnMap(end->keysym)) {
                continue;
            }
            const auto pair = KeyboardMap::CasePair(end->keysym);
            if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end()) {
                continue;
            }
            if (pairs.size() == map_.SpareKeycodes()) {
                break;
            }
            pairs.push_back(pair);
        }
        if (end == first) {
            throw KeysCannotBeTyped(QStringLiteral("the keyboard map has no spare keycode for %1.")
                                        .arg(QString::fromLatin1(KeysymName(first->keysym))));
        }
        map_.Bind(pairs);
        try {
            for (Strokes s = first; s != end; ++s) {
                Press(*s);
            }
        } catch (...) {
            map_.Restore();
            throw;
        }
        if (!pairs.empty()) {
            XSync(display_, 0);
            std::this_thread::sleep_for(pace_.bindingsKept);
            map_.Restore();
        }
        return end;
    }

    void Press(const Keystroke& stroke) const {
        const auto pause = static_cast<useconds_t>(pace_.key.count());
        if (stroke.asCharacter && map_.OnMap(stroke.keysym)) {
            const QByteArray utf8 = QString::fromUcs4(&stroke.character, 1).toUtf8();
            Check(xdo_enter_text_window(xdo_, CURRENTWINDOW, utf8.constData(), pause));
            return;
        }
        // A keysym bound for this call is not in the handle's map: it goes by its keycode,
        // with Shift for the second level.
        const auto bound = map_.BoundKey(stroke.keysym);
        std::uint8_t modifiers = stroke.modifiers;
        if (bound && bound->second == 1) {
            modifiers |= modifier::Shift;
        }
        QByteArray sequence;
        if (modifiers & modifier::Control)
            sequence += "ctrl+";
        if (modifiers & modifier::Alt)
            sequence += "alt+";
        if (modifiers & modifier::Shift)
            sequence += "shift+";
        // libxdo takes a number that names no keysym as a keycode; the leading zero keeps a
        // keycode such as 8 from being read as the keysym of the digit.
        const QByteArray key =
            bound ? "0" + QByteArray::number(bound->first) : KeysymName(stroke.keysym);
        if (key.isEmpty()) {
            return;
        }
        sequence += key;
        Check(xdo_send_keysequence_window(xdo_, CURRENTWINDOW, sequence.constData(), pause));
    }

    static void Check(int xdoResult) {
        if (xdoResult != 0) {
            throw KeysCannotBeTyped(QStringLiteral("the X server did not take a key."));
        }
    }

    Display* display_;
    X11KeyTyper::Pace pace_;
    KeyboardMap map_;
    xdo_t* xdo_;
};

}  // namespace

void X11KeyTyper::SendKeys(const QString& keys, bool wait) {
    const std::vector<KeyAction> actions = ParseKeys(keys);
    TypingConnection& connection = TypingConnection::Instance();
    const std::lock_guard<std::mutex> typing(connection.Lock());
    Display* display = connection.Open(qgetenv("DISPLAY"));
    RequireFocusedWindow(display);
    Session(display, connection, pace_).Type(actions);
    if (wait) {
        XSync(display, 0);
    } else {
        XFlush(display);
    }
}

}  // namespace platform
