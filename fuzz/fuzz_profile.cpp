// The settings file reader and writer, on any file content: a write that reports success
// reads back as written, and every other key reads as it did before.
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_check.h"
#include "platform/profile.h"

namespace {

constexpr int kBuffer = 1 << 16;

QString Read(const QString& section, const QString& key, const QString& file) {
    QString value;
    platform::GetPrivateProfileString(section, key, u"<missing>"_qs, value, kBuffer, file);
    return value;
}

// Blanks and tabs around names and values are not part of them.
bool Blank(QChar ch) {
    return ch == u' ' || ch == u'\t';
}

QString WithoutBlankEnds(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && Blank(text[begin])) {
        ++begin;
    }
    while (end > begin && Blank(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// Names that one of the usual foldings could take for the same: never compared as
// different keys.
bool MaybeSameName(const QString& a, const QString& b) {
    const QString x = WithoutBlankEnds(a), y = WithoutBlankEnds(b);
    return x.compare(y, Qt::CaseInsensitive) == 0 || x.toCaseFolded() == y.toCaseFolded() ||
           x.toUpper() == y.toUpper() || x.toLower() == y.toLower();
}

// A value that reads back as written: quotes around a value may be taken off by the
// reader, so those are left out of the comparison.
bool PlainValue(const QString& value) {
    const QString v = WithoutBlankEnds(value);
    return !v.startsWith(u'"') && !v.startsWith(u'\'') && !v.endsWith(u'"') && !v.endsWith(u'\'') &&
           !v.contains(QChar(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static QTemporaryDir folder;
    const QString file = folder.filePath(u"quillet.INI"_qs);
    FuzzedDataProvider data(bytes, size);

    const QString section = CodePageText(data, 12);
    const QString key = CodePageText(data, 12);
    const QString value = CodePageText(data, 40);
    const QString otherSection = CodePageText(data, 12);
    const QString otherKey = CodePageText(data, 12);
    const std::string content = data.ConsumeRemainingBytesAsString();
    {
        QFile out(file);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content.data(), static_cast<qint64>(content.size()));
    }

    const QString otherBefore = Read(otherSection, otherKey, file);
    if (!platform::WritePrivateProfileString(section, key, value, file)) {
        return 0;
    }
    if (PlainValue(value)) {
        FUZZ_CHECK(Read(section, key, file) == WithoutBlankEnds(value));
    }
    if (!MaybeSameName(section, otherSection) || !MaybeSameName(key, otherKey)) {
        FUZZ_CHECK(Read(otherSection, otherKey, file) == otherBefore);
    }
    return 0;
}
