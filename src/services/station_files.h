#pragma once

#include <QString>

namespace modStrings {

// The station's files, all in the program folder AppPath.
inline constexpr const char* kIniFile = "quillet.INI";
inline constexpr const char* kDatabaseFile = "pelmora.mdb";
inline constexpr const char* kPasswordFile = "pelmora.key";
inline constexpr const char* kCaptureFile = "aa.txt";
inline constexpr const char* kErrorFile = "lennot142.txt";
inline constexpr const char* kGateTableFile = "INFO.INI";

// The path of a file in the program folder, built afresh from AppPath at every call.
QString StationFile(const QString& fileName);

}  // namespace modStrings
