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

// Where each character of a text begins, as "_" counts them, and where the text ends: a
// surrogate pair is one character (a text read from UTF-8 holds no surrogate without its pair).
QList<qsizetype> CharacterStarts(const QString& text) {
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size(); i += text.at(i).isHighSurrogate() ? 2 : 1) {
        starts << i;
    }
    starts << text.size();
    return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QChar escapes[] = {QChar(u'\\'), QChar(u'!'), QChar(u'#')};
    const QChar escape = escapes[data.ConsumeIntegralInRange<int>(0, 2)];
    const QString pattern = Utf8Text(data, 256);
    const QString text = Utf8Text(data, 1024);
    const QList<qsizetype> starts = CharacterStarts(text);
    const qsizetype characters = starts.size() - 1;

    (void)platform::LikeMatches(pattern, text);
    (void)platform::LikeMatches(pattern, text, escape);

    FUZZ_CHECK(platform::LikeMatches(Literal(text, escape), text, escape));
    FUZZ_CHECK(platform::LikeMatches(u"%", text));
    FUZZ_CHECK(platform::LikeMatches(QString(characters, u'_'), text));
    FUZZ_CHECK(!platform::LikeMatches(QString(characters + 1, u'_'), text));
    if (characters > 0) {
        const qsizetype from = static_cast<qsizetype>(
            data.ConsumeIntegralInRange<std::size_t>(0, static_cast<std::size_t>(characters - 1)));
        const qsizetype length = static_cast<qsizetype>(data.ConsumeIntegralInRange<std::size_t>(
            0, static_cast<std::size_t>(characters - from)));
        const QString part = text.mid(starts[from], starts[from + length] - starts[from]);
        const QString rest = text.mid(starts[from]);
        FUZZ_CHECK(platform::LikeMatches(u'%' + Literal(part, escape) + u'%', text, escape));
        FUZZ_CHECK(platform::LikeMatches(Literal(part, escape) + u'%', rest, escape));
    }
    return 0;
}
