#pragma once

#include <QString>

namespace platform {

// Creates a new file open for writing, owner-only (mode 0600) from its first byte, and never
// over an existing file: O_EXCL refuses one without a window between the test and the
// creation, and a link in the file's place too. Returns the descriptor, which the caller
// closes. Throws platform::Error with errorNumber and FileExistsText for an existing file,
// "The file '...' could not be created: <reason>" for any other refusal.
int CreateExclusiveFile(const QString& path, int errorNumber);

// The description of a refusal to create a file over an existing one.
QString FileExistsText(const QString& path);

}  // namespace platform
