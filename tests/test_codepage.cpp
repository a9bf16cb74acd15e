#include <gtest/gtest.h>

#include <QStringDecoder>
#include <set>

#include "platform/codepage.h"
#include "support/qt_printers.h"

using platform::FromCodePage;
using platform::ToCodePage;

namespace {

QByteArray AllBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        bytes.append(char(b));
    }
    return bytes;
}

}  // namespace

TEST(CodePage, EveryByteSurvivesTheRoundTripAsItsOwnCharacter) {
    const QString text = FromCodePage(AllBytes());
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(std::set<char16_t>(text.utf16(), text.utf16() + text.size()).size(), 256u);
    EXPECT_EQ(ToCodePage(text), AllBytes());
}

TEST(CodePage, MapsBytesToTheirCharacters) {
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC},
        {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x93, 0x201C}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(FromCodePage(byte), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(ToCodePage(QString(QChar(c.character))), byte) << int(c.byte);
    }
}

TEST(CodePage, EveryByteMapsBothWaysAsIcuMapsWindows1252) {
    // ICU's table, reached through Qt, stands apart from the station's own.
    QStringDecoder windows1252("windows-1252");
    ASSERT_TRUE(windows1252.isValid()) << "this Qt converts no windows-1252 (built without ICU?)";
    // Bytes that Windows-1252 leaves unassigned map to the C1 control of their own number,
    // whatever another converter makes of them.
    const std::set<int> unassigned = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString expected =
            unassigned.count(b) != 0 ? QString(QChar(char16_t(b))) : windows1252.decode(byte);
        ASSERT_FALSE(windows1252.hasError()) << byte.toHex().constData();
        EXPECT_EQ(FromCodePage(byte), expected) << "byte " << byte.toHex().constData();
        EXPECT_EQ(ToCodePage(expected), byte) << "byte " << byte.toHex().constData();
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    // U+0080 is a C1 control that the code page puts nowhere (0x80 is the euro sign).
    EXPECT_EQ(ToCodePage(u"a\u0080b\u0100c\u4E2D"), QByteArray("a?b?c?"));
    EXPECT_EQ(ToCodePage(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}
