#include "platform/profile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <optional>

#include "platform/codepage.h"

namespace platform {

namespace {

bool IsBlank(QChar ch) {
    return ch == u' ' || ch == u'\t';
}

// Only blanks and tabs are cut: other characters (a no-break space, say) belong to the name
// or value.
QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file as lines without their line ends, and how it ends them, so that a write can put
// back every line it did not change byte for byte.
struct ProfileText {
    QStringList lines;
    QString lineEnd = QStringLiteral("\r\n");
    bool endsWithLineEnd = true;

    static ProfileText Parse(const QString& text) {
        ProfileText result;
        if (text.isEmpty()) {
            return result;
        }
        const qsizetype firstLf = text.indexOf(u'\n');
        if (firstLf >= 0 && (firstLf == 0 || text[firstLf - 1] != u'\r')) {
            result.lineEnd = QStringLiteral("\n");
        }
        result.lines = text.split(u'\n');
        for (QString& line : result.lines) {
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
        }
        result.endsWithLineEnd = text.endsWith(u'\n');
        if (result.endsWithLineEnd) {
            result.lines.removeLast();
        }
        return result;
    }

    QString Join() const {
        QString text = lines.join(lineEnd);
        if (endsWithLineEnd && !lines.isEmpty()) {
            text += lineEnd;
        }
        return text;
    }
};

// The section name of a "[name]" line.
std::optional<QStringView> SectionOf(QStringView line) {
    const QStringView trimmed = TrimBlanks(line);
    if (!trimmed.startsWith(u'[')) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0) {
        return std::nullopt;
    }
    return TrimBlanks(trimmed.sliced(1, close - 1));
}

struct KeyLine {
    QStringView key;
    QStringView value;
};

// The key and value of a "key=value" line; comment lines hold none.
std::optional<KeyLine> KeyOf(QStringView line) {
    const QStringView trimmed = TrimBlanks(line);
    if (trimmed.startsWith(u';')) {
        return std::nullopt;
    }
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0) {
        return std::nullopt;
    }
    return KeyLine{TrimBlanks(trimmed.first(equals)), TrimBlanks(trimmed.sliced(equals + 1))};
}

// Where a key stands in the first section of its name.
struct KeyPlace {
    qsizetype sectionLine = -1;      // the "[section]" line; -1 when the section is missing
    qsizetype lastContentLine = -1;  // the section's last line that is not empty
    qsizetype keyLine = -1;          // -1 when the key is missing from the section
};

KeyPlace FindKey(const QStringList& lines, QStringView section, QStringView key) {
    KeyPlace place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = SectionOf(lines[i]);
        if (place.sectionLine < 0) {
            if (name && SameName(*name, section)) {
                place.sectionLine = place.lastContentLine = i;
            }
            continue;
        }
        if (name) {
            break;
        }
        if (!TrimBlanks(lines[i]).isEmpty()) {
            place.lastContentLine = i;
        }
        const auto keyLine = KeyOf(lines[i]);
        if (keyLine && SameName(keyLine->key, key)) {
            place.keyLine = i;
            break;
        }
    }
    return place;
}

std::optional<QString> ReadText(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return FromCodePage(bytes);
}

// Marked read-only (no write permission for anyone) counts as refused even where this process
// could write all the same (an administrator account), as the station's platform refuses it.
bool MayWrite(const QFileInfo& info) {
    constexpr auto kAnyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isWritable() && (info.permissions() & kAnyWrite);
}

// Names and values that would break the line structure of the file, or read back as
// something else, are not written.
bool IsWritable(QStringView section, QStringView key, QStringView value) {
    const auto hasLineBreak = [](QStringView text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    return !section.isEmpty() && !key.isEmpty() && !section.contains(u']') && !key.contains(u'=') &&
           !key.startsWith(u'[') && !key.startsWith(u';') && !hasLineBreak(section) &&
           !hasLineBreak(key) && !hasLineBreak(value);
}

}  // namespace

int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& value, int bufferSize, const QString& file) {
    QString found = defaultValue;
    if (const auto text = ReadText(file)) {
        const QStringList lines = ProfileText::Parse(*text).lines;
        const KeyPlace place = FindKey(lines, TrimBlanks(section), TrimBlanks(key));
        if (place.keyLine >= 0) {
            found = KeyOf(lines[place.keyLine])->value.toString();
        }
    }
    // The last place of the buffer is kept for the terminating NUL.
    value = found.left(std::max(bufferSize - 1, 0));
    return int(value.size());
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file) {
    const QStringView sectionName = TrimBlanks(section);
    const QStringView keyName = TrimBlanks(key);
    if (!IsWritable(sectionName, keyName, value)) {
        return false;
    }
    const QFileInfo info(file);
    if (!MayWrite(QFileInfo(info.absolutePath()))) {
        return false;
    }
    ProfileText text;
    if (info.exists()) {
        // A file that cannot be read is never replaced: its other keys would be lost.
        const auto current = info.isFile() && MayWrite(info) ? ReadText(file) : std::nullopt;
        if (!current) {
            return false;
        }
        text = ProfileText::Parse(*current);
    }

    const QString keyLine = keyName.toString() + u'=' + value;
    const KeyPlace place = FindKey(text.lines, sectionName, keyName);
    if (place.keyLine >= 0) {
        text.lines[place.keyLine] = keyLine;
    } else if (place.sectionLine >= 0) {
        text.lines.insert(place.lastContentLine + 1, keyLine);
    } else {
        text.endsWithLineEnd = true;
        text.lines << u'[' + sectionName.toString() + u']' << keyLine;
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = ToCodePage(text.Join());
    // commit() would put a file that was cut short by a full disk in place of the old one: the
    // buffered bytes must have reached the file before it may replace anything.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace platform
