#include "platform/exclusive_file.h"

#include <fcntl.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/error.h"

namespace platform {

int CreateExclusiveFile(const QString& path, int errorNumber, unsigned permissions) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (fd < 0) {
        const int error = errno;
        throw Error(errorNumber,
                    error == EEXIST ? FileExistsText(path)
                                    : QStringLiteral("The file '%1' could not be created: %2")
                                          .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    return fd;
}

QString FileExistsText(const QString& path) {
    return QStringLiteral("The file '%1' already exists.").arg(path);
}

}  // namespace platform
