#include "platform/key_syntax.h"

#include <QList>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error.h"

namespace platform {

namespace {

constexpr std::pair<const char*, NamedKey> kKeyNames[] = {
    {"enter", NamedKey::Enter},
    {"tab", NamedKey::Tab},
    {"esc", NamedKey::Escape},
    {"bs", NamedKey::Backspace},
    {"backspace", NamedKey::Backspace},
    {"bksp", NamedKey::Backspace},
    {"del", NamedKey::Delete},
    {"delete", NamedKey::Delete},
    {"ins", NamedKey::Insert},
    {"insert", NamedKey::Insert},
    {"home", NamedKey::Home},
    {"end", NamedKey::End},
    {"pgup", NamedKey::PageUp},
    {"pgdn", NamedKey::PageDown},
    {"up", NamedKey::Up},
    {"down", NamedKey::Down},
    {"left", NamedKey::Left},
    {"right", NamedKey::Right},
    {"f1", NamedKey::F1},
    {"f2", NamedKey::F2},
    {"f3", NamedKey::F3},
    {"f4", NamedKey::F4},
    {"f5", NamedKey::F5},
    {"f6", NamedKey::F6},
    {"f7", NamedKey::F7},
    {"f8", NamedKey::F8},
    {"f9", NamedKey::F9},
    {"f10", NamedKey::F10},
    {"f11", NamedKey::F11},
    {"f12", NamedKey::F12},
    {"f13", NamedKey::F13},
    {"f14", NamedKey::F14},
    {"f15", NamedKey::F15},
    {"f16", NamedKey::F16},
    {"break", NamedKey::Break},
    {"capslock", NamedKey::CapsLock},
    {"numlock", NamedKey::NumLock},
    {"scrolllock", NamedKey::ScrollLock},
    {"prtsc", NamedKey::PrintScreen},
    {"help", NamedKey::Help},
};

// The characters that mean something to the syntax and type as themselves only in braces.
const QString kSpecialCharacters = QStringLiteral("+^%~(){}[]");

Error Refused(qsizetype position, const QString& why) {
    return Error(
        errnum::Automation,
        QStringLiteral("The keys cannot be typed: %1 at character %2.").arg(why).arg(position + 1));
}

class Parser {
  public:
    explicit Parser(const QString& keys) {
        const QList<uint> codePoints = keys.toUcs4();
        text_.assign(codePoints.begin(), codePoints.end());
    }

    std::vector<KeyAction> Run() {
        for (pos_ = 0; pos_ < qsizetype(text_.size()); ++pos_) {
            const char32_t c = text_[pos_];
            switch (c) {
                case U'+':
                    Hold(modifier::Shift);
                    break;
                case U'^':
                    Hold(modifier::Control);
                    break;
                case U'%':
                    Hold(modifier::Alt);
                    break;
                case U'(':
                    OpenGroup();
                    break;
                case U')':
                    CloseGroup();
                    break;
                case U'~':
                    Emit(KeyAction::Named(NamedKey::Enter));
                    break;
                case U'{':
                    Braces();
                    break;
                case U'}':
                    throw Refused(pos_, QStringLiteral("a closing brace without an opening one"));
                case U'[':
                case U']':
                    throw Refused(pos_, QStringLiteral("a bracket outside braces"));
                default:
                    Emit(KeyAction::Char(c));
                    break;
            }
        }
        if (pending_ != modifier::None) {
            throw Refused(pendingAt_, QStringLiteral("a modifier with no key after it"));
        }
        if (!groups_.empty()) {
            throw Refused(groups_.back().openedAt,
                          QStringLiteral("an opening parenthesis that is not closed"));
        }
        return std::move(actions_);
    }

  private:
    struct Group {
        std::uint8_t modifiers;
        bool heldByModifier;
        std::size_t firstAction;
        qsizetype openedAt;
    };

    std::uint8_t GroupModifiers() const {
        return groups_.empty() ? modifier::None : groups_.back().modifiers;
    }

    void Hold(std::uint8_t mod) {
        pending_ |= mod;
        pendingAt_ = pos_;
    }

    void Emit(KeyAction action, int times = 1) {
        action.modifiers = GroupModifiers() | pending_;
        pending_ = modifier::None;
        for (int i = 0; i < times; ++i) {
            actions_.push_back(action);
        }
    }

    void OpenGroup() {
        groups_.push_back({static_cast<std::uint8_t>(GroupModifiers() | pending_),
                           pending_ != modifier::None, actions_.size(), pos_});
        pending_ = modifier::None;
    }

    void CloseGroup() {
        if (groups_.empty()) {
            throw Refused(pos_, QStringLiteral("a closing parenthesis without an opening one"));
        }
        if (pending_ != modifier::None) {
            throw Refused(pendingAt_, QStringLiteral("a modifier with no key after it"));
        }
        const Group group = groups_.back();
        groups_.pop_back();
        if (group.heldByModifier && actions_.size() == group.firstAction) {
            throw Refused(group.openedAt, QStringLiteral("a modifier with no key after it"));
        }
    }

    // "{name}", "{name count}", "{c}" and "{c count}"; the first character after the
    // opening brace belongs to the name even when it is a closing brace, which is how
    // "{}}" types "}".
    void Braces() {
        const qsizetype open = pos_;
        qsizetype close = -1;
        for (qsizetype i = open + 2; i < qsizetype(text_.size()); ++i) {
            if (text_[i] == U'}') {
                close = i;
                break;
            }
        }
        if (close < 0) {
            throw Refused(open, QStringLiteral("an opening brace that is not closed"));
        }
        std::u32string_view content(text_.data() + open + 1, close - open - 1);
        int times = 1;
        if (const auto blank = content.rfind(U' ');
            blank != std::u32string_view::npos && blank > 0) {
            times = RepeatCount(content.substr(blank + 1), open);
            content = content.substr(0, blank);
        }
        pos_ = close;
        if (content.size() == 1) {
            Emit(KeyAction::Char(content.front()), times);
            return;
        }
        Emit(KeyAction::Named(KeyNamed(content, open)), times);
    }

    static int RepeatCount(std::u32string_view digits, qsizetype at) {
        if (digits.empty()) {
            throw Refused(at, QStringLiteral("a repeat count that is missing"));
        }
        int count = 0;
        for (const char32_t d : digits) {
            if (d < U'0' || d > U'9') {
                throw Refused(at, QStringLiteral("a repeat count that is not a number"));
            }
            count = count * 10 + static_cast<int>(d - U'0');
            if (count > kMaxKeyRepeat) {
                throw Refused(at, QStringLiteral("a repeat count above %1").arg(kMaxKeyRepeat));
            }
        }
        return count;
    }

    static NamedKey KeyNamed(std::u32string_view name, qsizetype at) {
        const QString lower =
            QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size())).toLower();
        for (const auto& [keyName, key] : kKeyNames) {
            if (lower == QLatin1String(keyName)) {
                return key;
            }
        }
        throw Refused(at, QStringLiteral("an unknown key name {%1}").arg(lower));
    }

    std::u32string text_;
    qsizetype pos_ = 0;
    std::vector<KeyAction> actions_;
    std::vector<Group> groups_;
    std::uint8_t pending_ = modifier::None;
    qsizetype pendingAt_ = 0;
};

}  // namespace

Error KeysCannotBeTyped(const QString& reason) {
    return Error(errnum::Automation, QStringLiteral("The keys cannot be typed: ") + reason);
}

std::vector<KeyAction> ParseKeys(const QString& keys) {
    return Parser(keys).Run();
}

QString LiteralKeys(const QString& text) {
    QString keys;
    keys.reserve(text.size());
    for (const QChar c : text) {
        if (kSpecialCharacters.contains(c)) {
            keys += QLatin1Char('{');
            keys += c;
            keys += QLatin1Char('}');
        } else {
            keys += c;
        }
    }
    return keys;
}

}  // namespace platform
