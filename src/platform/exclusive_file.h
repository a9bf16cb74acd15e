#pragma once

#include <QString>

namespace platform {

// Creates a new file open for writing, with the given permissions (less the umask) from its
// first byte, owner-only unless told otherwise, and never over an existing file: O_EXCL refuses one
// without a window between the test and the creation, and a link in the file's place too. Returns
// the descriptor, which the caller closes. Throws platform::Error with errorNumber and
// FileExistsText for an existing file, "The file '...' could not be created: <reason>" for any
// other refusal.
int CreateExclusiveFile(const QString& path, int errorNumber, unsigned permissions = 0600);

// The description of a refusal to create a file over an existing one.
QString FileExistsText(const QString& path);

}  // namespace platform
