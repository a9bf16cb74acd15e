#include "support/read_only_database_files.h"

#include "platform/sqlcipher.h"

namespace {

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs readOnlyVfs;

// What the engine's own file layer does when a file cannot be opened for writing: it opens it
// for reading and says so in the flags it hands back.
int OpenReadOnly(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags,
                 int* outFlags) {
    if ((flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE)) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    return realVfs->xOpen(realVfs, name, file, flags, outFlags);
}

}  // namespace

ReadOnlyDatabaseFiles::ReadOnlyDatabaseFiles() {
    realVfs = sqlite3_vfs_find(nullptr);
    readOnlyVfs = *realVfs;
    readOnlyVfs.zName = "station-test-read-only";
    readOnlyVfs.pNext = nullptr;
    readOnlyVfs.xOpen = &OpenReadOnly;
    sqlite3_vfs_register(&readOnlyVfs, /*makeDflt=*/1);
}

ReadOnlyDatabaseFiles::~ReadOnlyDatabaseFiles() {
    sqlite3_vfs_unregister(&readOnlyVfs);
    sqlite3_vfs_register(realVfs, /*makeDflt=*/1);
}
