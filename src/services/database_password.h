#pragma once

#include <QString>

namespace modStrings {

// The database password from the password file "pelmora.key" in the program folder: its
// first line, without the line break. Refuses a missing file, a file that users other than
// its owner may read, and an empty password, with a description that names the file and
// never holds the password. Throws platform::Error.
QString ReadDatabasePassword();

// The same for the password file of another folder.
QString ReadDatabasePasswordIn(const QString& folder);

}  // namespace modStrings
