/*
 * Sets up a new station folder. CreateStationDatabase checks the folder, the password and both
 * target paths before it writes anything, then makes the password file and after it the database
 * with its schema. WritePasswordFile removes its own partial file when a write fails, and the
 * nested handlers undo the later steps before they pass the error on. GenerateDatabasePassword
 * makes a password that passes these checks.
 */
#include "services/database_setup.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "platform/database.h"
#include "platform/error.h"
#include "platform/exclusive_file.h"
#include "services/station_files.h"
#include "services/table_db.h"

namespace modStrings {

namespace {

platform::Error SetupError(const QString& description) {
    return platform::Error(platform::errnum::PathFileAccess, description);
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Created owner-only from the first byte on, and never over an existing file.
void WritePasswordFile(const QString& path, const QString& password) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = platform::CreateExclusiveFile(path, platform::errnum::PathFileAccess);
    const QByteArray line = password.toUtf8() + '\n';
    qsizetype written = 0;
    // write() may take fewer bytes than asked: with a 21-byte line and 8 written, the next round
    // sends the other 13 from offset 8.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + written, size_t(line.size() - written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Saved first, since close() and unlink() may overwrite errno before the message is
            // built.
            const int error = errno;
            ::close(fd);
            ::unlink(native.constData());
            throw SetupError(QStringLiteral("The file '%1' could not be written: %2")
                                 .arg(path, SystemError(error)));
        }
        written += n;
    }
    // A write can succeed in memory alone; a full or failing disk may report it only here.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(native.constData());
        throw SetupError(
            QStringLiteral("The file '%1' could not be written: %2").arg(path, SystemError(error)));
    }
}

}  // namespace

void CreateStationDatabase(const QString& folder, const QString& password) {
    const QDir dir(folder);
    if (!dir.exists()) {
        const QFileInfo path(folder);
        throw SetupError(
            path.isFile()   ? QStringLiteral("The path '%1' is a file, not a folder.").arg(folder)
            : path.exists() ? QStringLiteral("The path '%1' is not a folder.").arg(folder)
                            : QStringLiteral("The folder '%1' does not exist.").arg(folder));
    }
    // The password file is read back as its first line: a password of "ab", a line break and "cd"
    // would return as "ab" and no longer match the key of the database.
    if (password.isEmpty() || password.contains(QLatin1Char('\n')) ||
        password.contains(QLatin1Char('\r'))) {
        throw SetupError(QStringLiteral("The database password must be one non-empty line."));
    }
    if (password.count(QLatin1Char(' ')) == password.size()) {
        throw SetupError(QStringLiteral("The database password must not be blanks only."));
    }
    const QString databasePath = dir.filePath(QString::fromLatin1(kDatabaseFile));
    const QString passwordPath = dir.filePath(QString::fromLatin1(kPasswordFile));
    for (const QString& path : {databasePath, passwordPath}) {
        // exists() follows a link and is false when its target is gone; isSymLink() catches that
        // case.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            throw SetupError(platform::FileExistsText(path));
        }
    }
    WritePasswordFile(passwordPath, password);
    try {
        auto connection = platform::Connection::Create();
        connection->CreateDatabase(databasePath, password);
        try {
            for (const QString& sql : DbSchemaStatements()) {
                connection->Execute(platform::Statement{sql, {}});
            }
        } catch (...) {
            // Closed first, so that this connection no longer holds the file being removed.
            connection->Close();
            QFile::remove(databasePath);
            throw;
        }
    } catch (...) {
        QFile::remove(passwordPath);
        throw;
    }
}

QString GenerateDatabasePassword() {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString password;
    for (int i = 0; i < 20; ++i) {
        // bounded(62) gives 0 to 61, so at() stays in range and each character is equally likely.
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    }
    return password;
}

}  // namespace modStrings
