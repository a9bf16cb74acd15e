/*
 * Feeds key presses to KeyAsciiOf and compares the character code it gives with the one in a
 * table. Each row supplies the key, modifiers and text of one QKeyEvent and the expected result,
 * and a single test body runs for every row.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <optional>

#include "settings/key_press.h"

namespace {

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // nullopt means that the key press gives no character code at all.
    std::optional<qint16> keyAscii;
};

class KeyAscii : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyAscii, IsTheCodeTheEditBoxWouldGive) {
    const KeyCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(KeyAsciiOf(event), c.keyAscii);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Text is expected as a single code page byte: U+00E9 stays 0xE9, while U+20AC becomes 0x80. Ctrl
// with a letter has empty text, so the code must come from the key: V is the 22nd letter and gives
// 22. Delete and Tab do carry text but expect nullopt. The closing lambda makes each row's name
// part of the test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAscii,
    ::testing::Values(KeyCase{"Digit", Qt::Key_7, kNone, "7", 55},
                      KeyCase{"KeypadDigit", Qt::Key_7, Qt::KeypadModifier, "7", 55},
                      KeyCase{"Letter", Qt::Key_A, kNone, "a", 97},
                      KeyCase{"ShiftedLetter", Qt::Key_A, Qt::ShiftModifier, "A", 65},
                      KeyCase{"Blank", Qt::Key_Space, kNone, " ", 32},
                      KeyCase{"Minus", Qt::Key_Minus, kNone, "-", 45},
                      KeyCase{"CodePageLetter", Qt::Key_Eacute, kNone, QString(QChar(0xE9)), 0xE9},
                      KeyCase{"EuroSign", Qt::Key_unknown, kNone, QString(QChar(0x20AC)), 0x80},
                      KeyCase{"Backspace", Qt::Key_Backspace, kNone, "\b", 8},
                      KeyCase{"Enter", Qt::Key_Return, kNone, "\r", 13},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
                      KeyCase{"Escape", Qt::Key_Escape, kNone, "\x1b", 27},
                      KeyCase{"CtrlV", Qt::Key_V, Qt::ControlModifier, "", 22},
                      KeyCase{"CtrlShiftA", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "",
                              1},
                      KeyCase{"Delete", Qt::Key_Delete, kNone, "\x7f", std::nullopt},
                      KeyCase{"Tab", Qt::Key_Tab, kNone, "\t", std::nullopt},
                      KeyCase{"Left", Qt::Key_Left, kNone, "", std::nullopt},
                      KeyCase{"F5", Qt::Key_F5, kNone, "", std::nullopt},
                      KeyCase{"AltLetter", Qt::Key_A, Qt::AltModifier, "a", std::nullopt},
                      KeyCase{"CtrlDigit", Qt::Key_5, Qt::ControlModifier, "5", std::nullopt},
                      KeyCase{"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
