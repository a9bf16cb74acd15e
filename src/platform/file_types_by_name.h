#pragma once

#include <QFileIconProvider>

namespace platform {

// The icons and type names of a file dialog taken from the names of the files alone. Qt's own
// provider reads the start of every file it cannot tell by name (QMimeDatabase), and a file
// dialog lists the station's program folder: its database and the -wal and -shm files that
// the engine holds locked, whose locks would all go when that descriptor of ours is closed,
// and the database's password file.
class FileTypesByName : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

}  // namespace platform
