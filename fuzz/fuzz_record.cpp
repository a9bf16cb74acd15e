// One arrival on the storing path: the cleaned record has lost exactly its blanks, carriage
// returns, line feeds and NULs; its fields put back together with the separator give the
// cleaned record; the insert statement has one value per marker and holds what it should.
#include "capture/record_insert_statement.h"
#include "capture/record_text.h"
#include "fuzz_check.h"

namespace {

bool Dropped(QChar ch) {
    return ch == u' ' || ch == u'\r' || ch == u'\n' || ch == QChar(0);
}

QString TrimmedOfBlanks(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == u' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const auto fieldCount = data.ConsumeIntegralInRange<qint16>(-2, 12);
    const QString separator = CodePageText(data, 4);
    const QString raw = CodePageText(data, 800);

    const QString clean = capture::CleanRecord(raw);
    qsizetype kept = 0;
    for (const QChar ch : raw) {
        if (!Dropped(ch)) {
            FUZZ_CHECK(kept < clean.size() && clean[kept] == ch);
            ++kept;
        }
    }
    FUZZ_CHECK(kept == clean.size());

    const QStringList fields = capture::SplitFields(clean, separator);
    if (clean.isEmpty()) {
        FUZZ_CHECK(fields.isEmpty());
    } else if (separator.isEmpty()) {
        FUZZ_CHECK(fields == QStringList{clean});
    } else {
        FUZZ_CHECK(fields.join(separator) == clean);
        for (const QString& field : fields) {
            FUZZ_CHECK(!field.contains(separator));
        }
    }

    const auto statement =
        capture::RecordInsertStatement(clean, fields, fieldCount, u"PC"_qs, u"10.0.0.1"_qs);
    // A row needs one value for each of the nine field columns.
    const bool fits =
        fieldCount >= 0 && fieldCount <= capture::kFieldColumns
            ? fields.size() >= fieldCount
            : fieldCount > capture::kFieldColumns && fields.size() == capture::kFieldColumns;
    FUZZ_CHECK(statement.has_value() == fits);
    if (statement) {
        FUZZ_CHECK(statement->values.size() == 3 + capture::kFieldColumns);
        FUZZ_CHECK(statement->values.size() == statement->sql.count(u'?'));
        const QString textString = statement->values[0].toString();
        FUZZ_CHECK(textString == QString(clean).remove(u'\'').left(254));
        for (int i = 0; i < capture::kFieldColumns; ++i) {
            const QString expected = i < fieldCount ? TrimmedOfBlanks(fields[i]) : QString();
            FUZZ_CHECK(statement->values[3 + i].toString() == expected);
            FUZZ_CHECK(!statement->values[3 + i].isNull());
        }
    }
    return 0;
}
