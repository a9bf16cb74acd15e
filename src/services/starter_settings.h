#pragma once

#include <QString>

namespace modStrings {

// The device of a starter settings file: one on this PC, at the port that the main window's
// port box shows before any settings are read. An operator replaces both with the device's.
inline constexpr const char* kStarterModuleIP = "127.0.0.1";
inline constexpr const char* kStarterModulePort = "1115";

// Writes a starter quillet.INI into the folder, so that a new station stores its records
// from the first start: every key of section Param, the device above, records of three
// fields separated by "," headed Field1 to Field3, the other headings empty. Never writes
// over an existing file. Throws platform::Error.
void CreateStarterIni(const QString& folder);

}  // namespace modStrings
