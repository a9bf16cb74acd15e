#pragma once

#include <QString>

namespace modStrings {

// Creates the station database "pelmora.mdb" with table db in the folder, keyed with the
// password, and writes the password to the password file "pelmora.key" readable by its owner
// only (0600). Refuses to overwrite either file, a path that is no folder and a password
// that is empty, blanks only or more than one line; on failure leaves neither file behind.
// Throws platform::Error.
void CreateStationDatabase(const QString& folder, const QString& password);

// A new random password: 20 letters and digits from the system's random source.
QString GenerateDatabasePassword();

}  // namespace modStrings
