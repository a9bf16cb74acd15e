/*
 * Builds a station's first settings file in memory and then writes it in one go. StarterIniText
 * composes the section, and CreateStarterIni creates the file exclusively, encodes the text to the
 * code page and writes it. A failed write removes the file, since a half-written one left behind
 * would make the next attempt refuse.
 */
#include "services/starter_settings.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/exclusive_file.h"
#include "services/config_keys.h"
#include "services/station_files.h"

namespace modStrings {

namespace {

// Goes into the kKeyDataCol line and also decides how many headings get a name, so the two agree.
constexpr int kStarterFields = 3;
constexpr int kHeadingKeys = 9;

QString StarterIniText() {
    QStringList lines{
        QStringLiteral("[%1]").arg(QString::fromLatin1(kSectionParam)),
        QStringLiteral("%1=%2").arg(QString::fromLatin1(kKeyModuleIP),
                                    QString::fromLatin1(kStarterModuleIP)),
        QStringLiteral("%1=%2").arg(QString::fromLatin1(kKeyModulePort),
                                    QString::fromLatin1(kStarterModulePort)),
        QStringLiteral("%1=,").arg(QString::fromLatin1(kKeyDataSplit)),
        QStringLiteral("%1=%2").arg(QString::fromLatin1(kKeyDataCol)).arg(kStarterFields),
    };
    for (int field = 1; field <= kHeadingKeys; ++field) {
        // Field 3 gets "Field3"; field 4 gets its key with nothing after the equals sign.
        lines << HeadKey(field) + u'=' +
                     (field <= kStarterFields ? QStringLiteral("Field%1").arg(field) : QString());
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace

void CreateStarterIni(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kIniFile));
    // Never over anything already at the path, a link included: an operator's own settings
    // are never replaced. Readable by all, as any file the station writes anew.
    constexpr unsigned kReadableByAll = 0666;
    QFile file(path);
    if (!file.open(
            platform::CreateExclusiveFile(path, platform::errnum::PathFileAccess, kReadableByAll),
            QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        throw platform::Error(
            platform::errnum::PathFileAccess,
            QStringLiteral("The file '%1' could not be opened: %2").arg(path, file.errorString()));
    }
    const QByteArray text = platform::ToCodePage(StarterIniText());
    // write() may only fill QFile's buffer, so flush() is needed to bring a write error out here,
    // while the file can still be removed.
    if (file.write(text) != text.size() || !file.flush()) {
        // Copied before close() and remove(), which can reset errorString().
        const QString reason = file.errorString();
        file.close();
        file.remove();
        throw platform::Error(
            platform::errnum::PathFileAccess,
            QStringLiteral("The file '%1' could not be written: %2").arg(path, reason));
    }
    file.close();
}

}  // namespace modStrings
