#pragma once

#include <QString>

namespace platform {

// INI ("profile") files, one key per call, with the semantics the station relies on:
// section and key names match without regard to case, blanks around names and values are
// not part of them, a UTF-8 byte order mark at the start is not part of the first line, and
// every other byte of the file (other lines, their line ends, the mark) is left as it was by
// a write.

// Copies the value of key in section of file into value, at most bufferSize - 1
// characters, and returns that count. A value in one pair of matching double or single
// quotes is given without them. A missing file, section or key gives defaultValue (cut the
// same way).
int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& value, int bufferSize, const QString& file);

// Stores value as the value of key in section of file: replaces the first matching key,
// adds a missing key at the end of its section and a missing section at the end of the
// file, creates a missing file. A key or section that the file holds keeps its spelling
// there; a new one is written as given. The file is replaced atomically. False when the
// write was refused, could not be made whole (a full disk, an I/O error, a file-size limit)
// or its data could not be synced to the disk: the file is then byte for byte as it was.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);

}  // namespace platform
