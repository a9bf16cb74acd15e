#include "platform/sqlite_like.h"

#include <QString>
#include <vector>

#include "platform/sqlcipher.h"

namespace platform {

namespace {

// A UTF-16 text read by code points, as the engine counts characters: a surrogate pair is one
// character, and a surrogate without its pair stands for itself.
struct CodePoints {
    QStringView units;

    qsizetype size() const { return units.size(); }
    bool IsPair(qsizetype i) const {
        return units[i].isHighSurrogate() && i + 1 < units.size() && units[i + 1].isLowSurrogate();
    }
    char32_t at(qsizetype i) const {
        return IsPair(i) ? QChar::surrogateToUcs4(units[i], units[i + 1])
                         : char32_t(units[i].unicode());
    }
    qsizetype next(qsizetype i) const { return i + (IsPair(i) ? 2 : 1); }
};

// One element of a pattern once escapes are resolved.
struct PatternChar {
    enum Kind { Literal, AnyRun, AnyOne } kind;
    char32_t ch;
};

std::vector<PatternChar> Compile(QStringView foldedPattern, char32_t escape) {
    const CodePoints pattern{foldedPattern};
    std::vector<PatternChar> compiled;
    compiled.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); i = pattern.next(i)) {
        const char32_t ch = pattern.at(i);
        if (escape != 0 && ch == escape && pattern.next(i) < pattern.size()) {
            i = pattern.next(i);
            compiled.push_back({PatternChar::Literal, pattern.at(i)});
        } else if (ch == U'%') {
            compiled.push_back({PatternChar::AnyRun, ch});
        } else if (ch == U'_') {
            compiled.push_back({PatternChar::AnyOne, ch});
        } else {
            compiled.push_back({PatternChar::Literal, ch});
        }
    }
    return compiled;
}

// Matching with one point to come back to (the last "%"), which is enough: a later "%" can
// take over whatever an earlier one would have taken, so the work stays linear in practice.
// Text is a folded text: its size() in positions, its character at() a position and the
// position next() to it.
template <class Text>
bool Match(const std::vector<PatternChar>& pattern, const Text& text) {
    std::size_t p = 0;
    qsizetype t = 0;
    std::size_t starP = pattern.size();
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternChar::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == PatternChar::AnyOne || pattern[p].ch == text.at(t))) {
            ++p;
            t = text.next(t);
        } else if (starP != pattern.size()) {
            p = starP + 1;
            starT = text.next(starT);
            t = starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternChar::AnyRun) {
        ++p;
    }
    return p == pattern.size();
}

// A text of ASCII bytes read as its case folding, without a copy: folding changes only the
// letters A to Z there, and each byte is one character.
struct FoldedAscii {
    const unsigned char* bytes;
    qsizetype count;

    qsizetype size() const { return count; }
    char32_t at(qsizetype i) const {
        const unsigned char byte = bytes[i];
        return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
    }
    qsizetype next(qsizetype i) const { return i + 1; }
};

bool IsAscii(const unsigned char* bytes, qsizetype count) {
    unsigned char any = 0;
    for (qsizetype i = 0; i < count; ++i) {
        any |= bytes[i];
    }
    return any < 0x80;
}

QString TextOf(sqlite3_value* value) {
    const auto* utf16 = static_cast<const QChar*>(sqlite3_value_text16(value));
    return utf16 ? QString(utf16, sqlite3_value_bytes16(value) / qsizetype(sizeof(QChar)))
                 : QString();
}

// A pattern folded and compiled, with the (folded) escape character it was compiled for.
struct CompiledPattern {
    std::vector<PatternChar> chars;
    char32_t escape;
};

// The pattern of this call, folded and compiled once per statement rather than once per row:
// the engine keeps it with the pattern argument for as long as that argument stays the same
// (a bound or literal pattern, for the whole run of the statement) and lets it go otherwise.
const CompiledPattern& PatternOf(sqlite3_context* context, sqlite3_value* pattern, char32_t escape,
                                 CompiledPattern& uncached) {
    const auto* cached = static_cast<const CompiledPattern*>(sqlite3_get_auxdata(context, 0));
    if (cached && cached->escape == escape) {
        return *cached;
    }
    uncached = {Compile(TextOf(pattern).toCaseFolded(), escape), escape};
    sqlite3_set_auxdata(context, 0, new CompiledPattern(uncached),
                        [](void* data) { delete static_cast<CompiledPattern*>(data); });
    return uncached;
}

// like(pattern, text) and like(pattern, text, escape), as SQLite calls them for
// "text LIKE pattern [ESCAPE escape]". NULL on either side gives NULL, as SQL's LIKE does.
void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QString escapeText = TextOf(argv[2]);
        if (escapeText.isEmpty() || CodePoints{escapeText}.next(0) != escapeText.size()) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = CodePoints{escapeText.toCaseFolded()}.at(0);
    }
    CompiledPattern uncached;
    const std::vector<PatternChar>& pattern = PatternOf(context, argv[0], escape, uncached).chars;
    // Stored texts are mostly ASCII: those are matched as they are stored, without a copy;
    // any other text is folded in full.
    const auto* utf8 = sqlite3_value_text(argv[1]);
    const qsizetype bytes = sqlite3_value_bytes(argv[1]);
    const bool matches = utf8 && IsAscii(utf8, bytes)
                             ? Match(pattern, FoldedAscii{utf8, bytes})
                             : Match(pattern, CodePoints{TextOf(argv[1]).toCaseFolded()});
    sqlite3_result_int(context, matches ? 1 : 0);
}

}  // namespace

bool LikeMatches(QStringView pattern, QStringView text, QChar escape) {
    return Match(Compile(pattern.toString().toCaseFolded(), escape.toCaseFolded().unicode()),
                 CodePoints{text.toString().toCaseFolded()});
}

void InstallLike(sqlite3* db) {
    for (const int argc : {2, 3}) {
        sqlite3_create_function(db, "like", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                &LikeFunction, nullptr, nullptr);
    }
}

}  // namespace platform
