#include "platform/file_types_by_name.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace platform {

namespace {

QMimeType MimeTypeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon FileTypesByName::icon(const QFileInfo& info) const {
    if (info.isDir()) {
        return icon(Folder);
    }
    const QMimeType mime = MimeTypeByName(info);
    QIcon byName = QIcon::fromTheme(mime.iconName());
    if (byName.isNull()) {
        byName = QIcon::fromTheme(mime.genericIconName());
    }
    return byName.isNull() ? icon(File) : byName;
}

QString FileTypesByName::type(const QFileInfo& info) const {
    if (info.isDir()) {
        return QFileIconProvider::type(info);
    }
    return MimeTypeByName(info).comment();
}

}  // namespace platform
