// The search's LIKE: a pattern that escapes every wildcard of a text matches that text, and
// so does any part of it between two "%"; "%" matches everything and "_" exactly one
// character. libFuzzer's time limit catches a pattern that makes the match run away.
#include "fuzz_check.h"
#include "platform/sqlite_like.h"

namespace {

// The pattern that stands for text itself.
QString Literal(const QString& text, QChar escape) {
    QString pattern;
    for (const QChar ch : text) {
        if (ch == u'%' || ch == u'_' || ch == escape) {
            pattern += escape;
        }
        pattern += ch;
    }
    return pattern;
}

// Characters of the Basic Multilingual Plane without surrogates: one character, one "_".
QString WithoutSurrogates(QString text) {
    text.removeIf([](QChar ch) { return ch.isSurrogate(); });
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QChar escapes[] = {QChar(u'\\'), QChar(u'!'), QChar(u'#')};
    const QChar escape = escapes[data.ConsumeIntegralInRange<int>(0, 2)];
    const QString pattern = Utf8Text(data, 256);
    const QString text = WithoutSurrogates(Utf8Text(data, 1024));

    (void)platform::LikeMatches(pattern, text);
    (void)platform::LikeMatches(pattern, text, escape);

    FUZZ_CHECK(platform::LikeMatches(Literal(text, escape), text, escape));
    FUZZ_CHECK(platform::LikeMatches(u"%", text));
    FUZZ_CHECK(platform::LikeMatches(QString(text.size(), u'_'), text));
    FUZZ_CHECK(!platform::LikeMatches(QString(text.size() + 1, u'_'), text));
    if (!text.isEmpty()) {
        const qsizetype from = static_cast<qsizetype>(
            data.ConsumeIntegralInRange<std::size_t>(0, static_cast<std::size_t>(text.size() - 1)));
        const qsizetype length = static_cast<qsizetype>(data.ConsumeIntegralInRange<std::size_t>(
            0, static_cast<std::size_t>(text.size() - from)));
        const QString part = text.mid(from, length);
        FUZZ_CHECK(platform::LikeMatches(u'%' + Literal(part, escape) + u'%', text, escape));
        FUZZ_CHECK(platform::LikeMatches(Literal(part, escape) + u'%', text.mid(from), escape));
    }
    return 0;
}
