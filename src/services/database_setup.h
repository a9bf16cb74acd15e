#pragma once

#include <QString>

namespace modStrings {

// Creates the station database "pelmora.mdb" with table db in the folder, keyed with the
// password, and writes the password to the password file "pelmora.key" readable by its owner
// only (0600). Refuses to overwrite either file; on failure leaves neither behind. Throws
// platform::Error.
void CreateStationDatabase(const QString& folder, const QString& password);

// A new random password: 20 letters and digits from the system's random source.
QString GenerateDatabasePassword();

}  // namespace modStrings
