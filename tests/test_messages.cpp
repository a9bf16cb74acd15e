#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/error.h"
#include "services/messages.h"
#include "support/fake_dialogs.h"

using modStrings::IsServerMessage;
using modStrings::OnlyNumeric;
using modStrings::ShowMsg;

TEST(ShowMsg, ShowsTheTextInAnOkOnlyBoxWithoutTitle) {
    FakeDialogs dialogs;
    ShowMsg(QStringLiteral("Setting Update "));
    ShowMsg(QString());
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].prompt, QStringLiteral("Setting Update "));
    EXPECT_EQ(dialogs.boxes[1].prompt, QString());
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.buttons, platform::msgbox::OKOnly);
        EXPECT_TRUE(box.title.isEmpty());
    }
    EXPECT_EQ(dialogs.beeps, 0);
}

TEST(ShowFailure, ShowsTheDescriptionOfAnyFailureInAnOkOnlyBox) {
    FakeDialogs dialogs;
    modStrings::ShowFailure(platform::Error(platform::errnum::Overflow, "Overflow"));
    modStrings::ShowFailure(std::runtime_error("out of memory"));
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Overflow");
    EXPECT_EQ(dialogs.boxes[1].prompt, "out of memory");
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.buttons, platform::msgbox::OKOnly);
        EXPECT_TRUE(box.title.isEmpty());
    }
}

TEST(OnlyNumeric, LetsDigitsAndBackspaceThroughAndCancelsTheRestWithABeep) {
    const struct {
        qint16 key;
        bool passes;
    } cases[] = {
        {'0', true},     {'7', true},  {'9', true},   {8, true},    {'A', false}, {'a', false},
        {' ', false},    {'.', false}, {'-', false},  {'/', false}, {':', false}, {13, false},
        {27, false},     {22, false},  {0xB2, false},  // superscript two is no digit here
        {0x0660, false},                               // nor is an Arabic-Indic zero
    };
    for (const auto& c : cases) {
        FakeDialogs dialogs;
        qint16 key = c.key;
        OnlyNumeric(key);
        EXPECT_EQ(key, c.passes ? c.key : 0) << c.key;
        EXPECT_EQ(dialogs.beeps, c.passes ? 0 : 1) << c.key;
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST(IsServerMessage, FindsTheExactTagAnywhere) {
    const struct {
        const char* text;
        bool isServerMessage;
    } cases[] = {
        {"/[SERVER: hello", true}, {"abc /[SERVER: DISCONNECT]", true},
        {"/[SERVER: ", true},      {"/[server: hello", false},
        {"/[SERVER:hello", false}, {"/[SERVER:", false},
        {"[SERVER: hello", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsServerMessage(QString::fromLatin1(c.text)), c.isServerMessage) << c.text;
    }
}
