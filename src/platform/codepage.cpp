#include "platform/codepage.h"

#include <array>
#include <optional>

namespace platform {

namespace {

// Bytes 0x80..0x9F; everything else maps to the code point of the same number. The five
// unassigned bytes keep their own number so that every byte survives the round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CharacterOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
}

// The byte of a character, or nothing when the code page has no such character.
std::optional<char> ByteOf(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
        return char(ch);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch) {
            return char(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace

QString FromCodePage(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(CharacterOf(static_cast<unsigned char>(byte)));
    }
    return text;
}

QByteArray ToCodePage(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // A character beyond the 16-bit range arrives as a surrogate pair: one '?' for both.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            bytes.append('?');
            continue;
        }
        bytes.append(ByteOf(ch.unicode()).value_or('?'));
    }
    return bytes;
}

}  // namespace platform
