#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace platform {

// Keys that the key syntax names in braces ("{enter}", "{f5}"...).
enum class NamedKey {
    Enter,
    Tab,
    Escape,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    F16,
    Break,
    CapsLock,
    NumLock,
    ScrollLock,
    PrintScreen,
    Help,
};

// Modifier keys held down while a key is pressed; a bit set.
namespace modifier {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Shift = 1;
inline constexpr std::uint8_t Control = 2;
inline constexpr std::uint8_t Alt = 4;
}  // namespace modifier

// One key press: either a character to type as itself or a named key, with the modifiers
// held for it.
struct KeyAction {
    enum class Kind { Character, Named };
    Kind kind = Kind::Character;
    char32_t character = 0;          // for Kind::Character: the Unicode code point
    NamedKey key = NamedKey::Enter;  // for Kind::Named
    std::uint8_t modifiers = modifier::None;

    static KeyAction Char(char32_t c, std::uint8_t mods = modifier::None) {
        return {Kind::Character, c, NamedKey::Enter, mods};
    }
    static KeyAction Named(NamedKey k, std::uint8_t mods = modifier::None) {
        return {Kind::Named, 0, k, mods};
    }
    bool operator==(const KeyAction&) const = default;
};

// The key presses that a text in the key syntax stands for: characters type as themselves;
// "~" is Enter; "+", "^" and "%" hold Shift, Ctrl and Alt for the next key or the next
// group in parentheses; braces enclose a key name or one character that would otherwise
// be special, optionally followed by a blank and a repeat count ("{left 3}", "{+ 2}").
// Throws platform::Error for text the syntax refuses: unbalanced braces or parentheses,
// an unknown key name, a bad repeat count, a modifier with no key after it, and a bare
// "[" or "]".
std::vector<KeyAction> ParseKeys(const QString& keys);

// The text that types every character of text as itself, with nothing of it read as
// syntax: the characters + ^ % ~ ( ) { } [ ] go in braces.
QString LiteralKeys(const QString& text);

// The failure of a text that cannot be typed, for the reason given.
class Error;
Error KeysCannotBeTyped(const QString& reason);

// Repeat counts above this are refused, so that a typo cannot type for hours.
inline constexpr int kMaxKeyRepeat = 10000;

}  // namespace platform
