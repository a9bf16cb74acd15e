#pragma once

#include <QString>
#include <QStringList>

// Stands in for the kernel's fsync and fdatasync in a test program that uses it: the program's
// own definitions of the two take the place of the C library's, for the station's code and for
// Qt's alike. While a FileSyncSpy lives, every sync is recorded with the path of its
// descriptor, and the sync of a file inside failFilesIn fails with EIO, as when the disk
// reports an error while the file's data are written back. The folder itself still syncs.
// Without a spy the calls go to the kernel unchanged. One spy at a time.
class FileSyncSpy {
  public:
    explicit FileSyncSpy(const QString& failFilesIn = {});
    ~FileSyncSpy();
    FileSyncSpy(const FileSyncSpy&) = delete;
    FileSyncSpy& operator=(const FileSyncSpy&) = delete;

    // The paths of the descriptors synced so far, in order, failed ones too. The path of a file
    // that has no name yet is its folder, "/#", its inode number and " (deleted)".
    QStringList synced() const;
};
