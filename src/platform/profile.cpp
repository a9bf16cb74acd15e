#include "platform/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <optional>
#include <utility>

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

// An editor's UTF-8 byte order mark: not part of the first line, and written back with the
// file.
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// How a line of the file ends: a CR alone stands only at the very end of a file.
enum class LineEnd { kCrLf, kLf, kCr, kNone };

QStringView LineEndText(LineEnd end) {
    switch (end) {
        case LineEnd::kCrLf:
            return u"\r\n";
        case LineEnd::kLf:
            return u"\n";
        case LineEnd::kCr:
            return u"\r";
        case LineEnd::kNone:
            break;
    }
    return {};
}

struct ProfileLine {
    QString text;  // without its line end
    LineEnd end;
};

// The file as lines, each with its own line end, so that a write puts back every line it did
// not change byte for byte, in a file whose line ends are mixed as well.
struct ProfileText {
    QByteArray mark;
    QList<ProfileLine> lines;
    // The line end of lines that a write adds: that of the file's first line.
    LineEnd newLineEnd = LineEnd::kCrLf;

    static ProfileText Parse(QByteArrayView bytes) {
        ProfileText result;
        if (bytes.startsWith(kByteOrderMark)) {
            result.mark = kByteOrderMark.toByteArray();
            bytes = bytes.sliced(kByteOrderMark.size());
        }
        const QString text = FromCodePage(bytes);
        const qsizetype firstLf = text.indexOf(u'\n');
        if (firstLf >= 0 && (firstLf == 0 || text[firstLf - 1] != u'\r')) {
            result.newLineEnd = LineEnd::kLf;
        }
        qsizetype begin = 0;
        while (begin < text.size()) {
            const qsizetype lf = text.indexOf(u'\n', begin);
            qsizetype end = lf < 0 ? text.size() : lf;
            // One CR before the LF (or at the very end) belongs to the line end; any other CR
            // is part of the line.
            const bool cr = end > begin && text[end - 1] == u'\r';
            if (cr) {
                --end;
            }
            const LineEnd lineEnd = lf >= 0 ? (cr ? LineEnd::kCrLf : LineEnd::kLf)
                                            : (cr ? LineEnd::kCr : LineEnd::kNone);
            result.lines.append({text.sliced(begin, end - begin), lineEnd});
            begin = lf < 0 ? text.size() : lf + 1;
        }
        return result;
    }

    // Puts text in as a new line after line index. The new line takes the line end of the
    // line before it, which gets one if it was the last line of a file without a final one.
    void InsertAfter(qsizetype index, const QString& text) {
        ProfileLine& before = lines[index];
        const LineEnd end = before.end;
        if (end == LineEnd::kCr) {
            before.end = LineEnd::kCrLf;
        } else if (end == LineEnd::kNone) {
            before.end = newLineEnd;
        }
        lines.insert(index + 1, {text, end});
    }

    // Adds text as the file's last line, ended.
    void Append(const QString& text) {
        if (lines.isEmpty()) {
            lines.append({text, newLineEnd});
            return;
        }
        InsertAfter(lines.size() - 1, text);
        lines.last().end = newLineEnd;
    }

    QByteArray Join() const {
        QString text;
        for (const ProfileLine& line : lines) {
            text += line.text;
            text += LineEndText(line.end);
        }
        return mark + ToCodePage(text);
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

KeyPlace FindKey(const QList<ProfileLine>& lines, QStringView section, QStringView key) {
    KeyPlace place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i].text;
        const auto name = SectionOf(line);
        if (place.sectionLine < 0) {
            if (name && SameName(*name, section)) {
                place.sectionLine = place.lastContentLine = i;
            }
            continue;
        }
        if (name) {
            break;
        }
        if (!TrimBlanks(line).isEmpty()) {
            place.lastContentLine = i;
        }
        const auto keyLine = KeyOf(line);
        if (keyLine && SameName(keyLine->key, key)) {
            place.keyLine = i;
            break;
        }
    }
    return place;
}

std::optional<ProfileText> ReadText(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return ProfileText::Parse(bytes);
}

// A value in one pair of matching double or single quotes reads without them, as the
// profile read function gives it; a quote without its match stays.
QStringView Unquoted(QStringView value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.sliced(1, value.size() - 2);
    }
    return value;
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

// Makes the renamed file's entry in its folder last through a power loss. The new file is in
// place whatever this gives, so a failure is not one of the write: the old file is gone.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& value, int bufferSize, const QString& file) {
    QString found = defaultValue;
    if (const auto text = ReadText(file)) {
        const KeyPlace place = FindKey(text->lines, TrimBlanks(section), TrimBlanks(key));
        if (place.keyLine >= 0) {
            found = Unquoted(KeyOf(text->lines[place.keyLine].text)->value).toString();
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
        auto current = info.isFile() && MayWrite(info) ? ReadText(file) : std::nullopt;
        if (!current) {
            return false;
        }
        text = std::move(*current);
    }

    const KeyPlace place = FindKey(text.lines, sectionName, keyName);
    if (place.keyLine >= 0) {
        // A key keeps its spelling in the file, as its section line does (which a write never
        // touches): names match without regard to case, and whoever wrote them chose the case.
        QString& line = text.lines[place.keyLine].text;
        line = KeyOf(line)->key.toString() + u'=' + value;
    } else if (place.sectionLine >= 0) {
        text.InsertAfter(place.lastContentLine, keyName.toString() + u'=' + value);
    } else {
        text.Append(u'[' + sectionName.toString() + u']');
        text.Append(keyName.toString() + u'=' + value);
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = text.Join();
    // commit() would put a file that was cut short by a full disk in place of the old one, and
    // one whose data the disk failed to store (it drops the result of its own sync): the bytes
    // must have reached the file, and the disk, before it may replace anything.
    if (out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        return false;
    }
    SyncFolder(info.absolutePath());
    return true;
}

}  // namespace platform
