#include <gtest/gtest.h>

#include <QList>
#include <vector>

#include "platform/error.h"
#include "platform/key_syntax.h"

namespace {

using platform::KeyAction;
using platform::LiteralKeys;
using platform::NamedKey;
using platform::ParseKeys;
namespace mod = platform::modifier;

std::vector<KeyAction> Chars(const QString& text, std::uint8_t mods = mod::None) {
    std::vector<KeyAction> actions;
    for (const uint c : text.toUcs4()) {
        actions.push_back(KeyAction::Char(c, mods));
    }
    return actions;
}

TEST(KeySyntax, EverySpecialCharacterInBracesIsTheCharacter) {
    for (const QChar c : QStringLiteral("+^%~(){}[]")) {
        const QString keys = QStringLiteral("{") + c + QStringLiteral("}");
        EXPECT_EQ(ParseKeys(keys), Chars(QString(c))) << keys.toStdString();
    }
}

TEST(KeySyntax, EscapedRecordTypesEachCharacterAsItself) {
    EXPECT_EQ(LiteralKeys(QStringLiteral("a+b(1)")), QStringLiteral("a{+}b{(}1{)}"));
    EXPECT_EQ(ParseKeys(QStringLiteral("a{+}b{(}1{)}")), Chars(QStringLiteral("a+b(1)")));

    const QString record = QStringLiteral(" x+^%~(){}[]\t\r\n é€ ,\"length\":\"\" {enter} ");
    EXPECT_EQ(ParseKeys(LiteralKeys(record)), Chars(record));
}

TEST(KeySyntax, PlainTextIsOneActionPerCharacter) {
    EXPECT_TRUE(ParseKeys(QString()).empty());
    EXPECT_EQ(ParseKeys(QStringLiteral(",\"length\":\"\"")),
              Chars(QStringLiteral(",\"length\":\"\"")));
    // A character beyond the 16-bit range is one key, not two halves.
    EXPECT_EQ(ParseKeys(QStringLiteral("a\U0001F600")),
              (std::vector{KeyAction::Char(U'a'), KeyAction::Char(U'\U0001F600')}));
}

TEST(KeySyntax, KeyNamesAnyCase) {
    const struct {
        const char* keys;
        NamedKey key;
    } cases[] = {
        {"{enter}", NamedKey::Enter},
        {"{ENTER}", NamedKey::Enter},
        {"~", NamedKey::Enter},
        {"{tab}", NamedKey::Tab},
        {"{esc}", NamedKey::Escape},
        {"{bs}", NamedKey::Backspace},
        {"{BackSpace}", NamedKey::Backspace},
        {"{bksp}", NamedKey::Backspace},
        {"{del}", NamedKey::Delete},
        {"{delete}", NamedKey::Delete},
        {"{ins}", NamedKey::Insert},
        {"{insert}", NamedKey::Insert},
        {"{home}", NamedKey::Home},
        {"{end}", NamedKey::End},
        {"{pgup}", NamedKey::PageUp},
        {"{pgdn}", NamedKey::PageDown},
        {"{up}", NamedKey::Up},
        {"{down}", NamedKey::Down},
        {"{left}", NamedKey::Left},
        {"{right}", NamedKey::Right},
        {"{f1}", NamedKey::F1},
        {"{F10}", NamedKey::F10},
        {"{f16}", NamedKey::F16},
        {"{break}", NamedKey::Break},
        {"{capslock}", NamedKey::CapsLock},
        {"{numlock}", NamedKey::NumLock},
        {"{scrolllock}", NamedKey::ScrollLock},
        {"{prtsc}", NamedKey::PrintScreen},
        {"{help}", NamedKey::Help},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseKeys(QString::fromUtf8(c.keys)), std::vector{KeyAction::Named(c.key)})
            << c.keys;
    }
}

TEST(KeySyntax, ModifiersHoldForTheNextKeyOrGroup) {
    const auto Ch = [](char32_t c, std::uint8_t m = mod::None) { return KeyAction::Char(c, m); };
    const struct {
        const char* keys;
        std::vector<KeyAction> actions;
    } cases[] = {
        {"+ab", {Ch('a', mod::Shift), Ch('b')}},
        {"^c", {Ch('c', mod::Control)}},
        {"%{f4}", {KeyAction::Named(NamedKey::F4, mod::Alt)}},
        {"+^%x", {Ch('x', mod::Shift | mod::Control | mod::Alt)}},
        {"^~", {KeyAction::Named(NamedKey::Enter, mod::Control)}},
        {"+{+}", {Ch('+', mod::Shift)}},
        {"+(ab)c", {Ch('a', mod::Shift), Ch('b', mod::Shift), Ch('c')}},
        {"(ab)", {Ch('a'), Ch('b')}},
        {"()x", {Ch('x')}},
        {"^(a+b)", {Ch('a', mod::Control), Ch('b', mod::Control | mod::Shift)}},
        {"%(a(b)c)d", {Ch('a', mod::Alt), Ch('b', mod::Alt), Ch('c', mod::Alt), Ch('d')}},
        {"^{left 2}x",
         {KeyAction::Named(NamedKey::Left, mod::Control),
          KeyAction::Named(NamedKey::Left, mod::Control), Ch('x')}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseKeys(QString::fromUtf8(c.keys)), c.actions) << c.keys;
    }
}

TEST(KeySyntax, RepeatCounts) {
    const auto Times = [](KeyAction a, int n) { return std::vector<KeyAction>(n, a); };
    const struct {
        const char* keys;
        std::vector<KeyAction> actions;
    } cases[] = {
        {"{left 3}", Times(KeyAction::Named(NamedKey::Left), 3)},
        {"{h 10}", Times(KeyAction::Char(U'h'), 10)},
        {"{+ 2}", Times(KeyAction::Char(U'+'), 2)},
        {"{} 2}", Times(KeyAction::Char(U'}'), 2)},
        {"{  2}", Times(KeyAction::Char(U' '), 2)},
        {"{ }", Times(KeyAction::Char(U' '), 1)},
        {"{a 0}b", Times(KeyAction::Char(U'b'), 1)},
        {"{ENTER 2}", Times(KeyAction::Named(NamedKey::Enter), 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseKeys(QString::fromUtf8(c.keys)), c.actions) << c.keys;
    }
    EXPECT_EQ(ParseKeys(QStringLiteral("{x %1}").arg(platform::kMaxKeyRepeat)).size(),
              std::size_t(platform::kMaxKeyRepeat));
}

TEST(KeySyntax, MalformedTextIsRefusedWithItsReason) {
    const struct {
        const char* keys;
        const char* reason;
    } cases[] = {
        {"ab{enter", "an opening brace that is not closed at character 3"},
        {"{", "an opening brace that is not closed"},
        {"{}", "an opening brace that is not closed"},
        {"a}b", "a closing brace without an opening one at character 2"},
        {"{entr}", "an unknown key name {entr}"},
        {"{f17}", "an unknown key name {f17}"},
        {"{ab}", "an unknown key name {ab}"},
        {"{enter x}", "a repeat count that is not a number"},
        {"{enter -1}", "a repeat count that is not a number"},
        {"{enter }", "a repeat count that is missing"},
        {"{x 10001}", "a repeat count above 10000"},
        {"{x 99999999999999999999}", "a repeat count above 10000"},
        {"a+", "a modifier with no key after it at character 2"},
        {"^%", "a modifier with no key after it"},
        {"(a+)", "a modifier with no key after it"},
        {"+()", "a modifier with no key after it at character 2"},
        {"(ab", "an opening parenthesis that is not closed at character 1"},
        {"((a)", "an opening parenthesis that is not closed"},
        {"ab)", "a closing parenthesis without an opening one at character 3"},
        {"[", "a bracket outside braces at character 1"},
        {"a]", "a bracket outside braces at character 2"},
    };
    for (const auto& c : cases) {
        try {
            ParseKeys(QString::fromUtf8(c.keys));
            ADD_FAILURE() << "accepted " << c.keys;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::errnum::Automation) << c.keys;
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The keys cannot be typed: ")))
                << c.keys;
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.reason)))
                << c.keys << ": " << e.description().toStdString();
        }
    }
}

}  // namespace
