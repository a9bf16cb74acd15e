#include "support/file_sync_spy.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <mutex>

namespace {

struct SpyState {
    QString failPrefix;  // empty: nothing fails
    QStringList synced;
};

std::mutex spyMutex;
SpyState* activeSpy = nullptr;

QString PathOf(int fd) {
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

// True when the sync of fd is to fail.
bool RecordSync(int fd) {
    const std::lock_guard lock(spyMutex);
    if (activeSpy == nullptr) {
        return false;
    }
    const QString path = PathOf(fd);
    activeSpy->synced.append(path);
    return !activeSpy->failPrefix.isEmpty() && path.startsWith(activeSpy->failPrefix);
}

}  // namespace

FileSyncSpy::FileSyncSpy(const QString& failFilesIn) {
    auto* state = new SpyState;
    if (!failFilesIn.isEmpty()) {
        // Descriptors name their files by the resolved path (/tmp may be a link).
        state->failPrefix = QFileInfo(failFilesIn).canonicalFilePath() + u'/';
    }
    const std::lock_guard lock(spyMutex);
    activeSpy = state;
}

FileSyncSpy::~FileSyncSpy() {
    const std::lock_guard lock(spyMutex);
    delete activeSpy;
    activeSpy = nullptr;
}

QStringList FileSyncSpy::synced() const {
    const std::lock_guard lock(spyMutex);
    return activeSpy->synced;
}

// The system calls themselves, since these definitions hide the C library's wrappers.
extern "C" int fsync(int fd) {
    if (RecordSync(fd)) {
        errno = EIO;
        return -1;
    }
    return int(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    if (RecordSync(fd)) {
        errno = EIO;
        return -1;
    }
    return int(syscall(SYS_fdatasync, fd));
}
