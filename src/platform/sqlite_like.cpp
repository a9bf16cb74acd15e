#include "platform/sqlite_like.h"

#include <QString>
#include <vector>

#include "platform/sqlcipher.h"

namespace platform {

namespace {

// One element of a pattern once escapes are resolved.
struct PatternChar {
    enum Kind { Literal, AnyRun, AnyOne } kind;
    QChar ch;
};

std::vector<PatternChar> Compile(QStringView foldedPattern, QChar escape) {
    std::vector<PatternChar> compiled;
    compiled.reserve(foldedPattern.size());
    for (qsizetype i = 0; i < foldedPattern.size(); ++i) {
        const QChar ch = foldedPattern[i];
        if (!escape.isNull() && ch == escape && i + 1 < foldedPattern.size()) {
            compiled.push_back({PatternChar::Literal, foldedPattern[++i]});
        } else if (ch == u'%') {
            compiled.push_back({PatternChar::AnyRun, ch});
        } else if (ch == u'_') {
            compiled.push_back({PatternChar::AnyOne, ch});
        } else {
            compiled.push_back({PatternChar::Literal, ch});
        }
    }
    return compiled;
}

// Matching with one point to come back to (the last "%"), which is enough: a later "%" can
// take over whatever an earlier one would have taken, so the work stays linear in practice.
bool Match(const std::vector<PatternChar>& pattern, QStringView text) {
    std::size_t p = 0;
    qsizetype t = 0;
    std::size_t starP = pattern.size();
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternChar::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == PatternChar::AnyOne || pattern[p].ch == text[t])) {
            ++p;
            ++t;
        } else if (starP != pattern.size()) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternChar::AnyRun) {
        ++p;
    }
    return p == pattern.size();
}

QString TextOf(sqlite3_value* value) {
    const auto* utf16 = static_cast<const QChar*>(sqlite3_value_text16(value));
    return utf16 ? QString(utf16, sqlite3_value_bytes16(value) / qsizetype(sizeof(QChar)))
                 : QString();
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
    QChar escape;
    if (argc == 3) {
        const QString escapeText = TextOf(argv[2]);
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText.toCaseFolded().at(0);
    }
    sqlite3_result_int(context, LikeMatches(TextOf(argv[0]), TextOf(argv[1]), escape) ? 1 : 0);
}

}  // namespace

bool LikeMatches(QStringView pattern, QStringView text, QChar escape) {
    return Match(Compile(pattern.toString().toCaseFolded(), escape.toCaseFolded()),
                 text.toString().toCaseFolded());
}

void InstallLike(sqlite3* db) {
    for (const int argc : {2, 3}) {
        sqlite3_create_function(db, "like", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                &LikeFunction, nullptr, nullptr);
    }
}

}  // namespace platform
