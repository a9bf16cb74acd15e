#include "services/database_password.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/error.h"
#include "services/app_state.h"
#include "services/station_files.h"

namespace modStrings {

QString ReadDatabasePassword() {
    return ReadDatabasePasswordIn(AppPath);
}

QString ReadDatabasePasswordIn(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kPasswordFile));
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw platform::Error(
            platform::errnum::FileNotFound,
            QStringLiteral("The database password file '%1' is missing.").arg(path));
    }
    if (info.st_mode & 077) {
        throw platform::Error(
            platform::errnum::PathFileAccess,
            QStringLiteral("The database password file '%1' may be read by other users: make it "
                           "readable by its owner only (chmod 600 '%1').")
                .arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::Error(
            platform::errnum::PathFileAccess,
            QStringLiteral("The database password file '%1' could not be read: %2")
                .arg(path, file.errorString()));
    }
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    if (line.isEmpty()) {
        throw platform::Error(
            platform::errnum::PathFileAccess,
            QStringLiteral("The database password file '%1' holds no password.").arg(path));
    }
    return QString::fromUtf8(line);
}

}  // namespace modStrings
