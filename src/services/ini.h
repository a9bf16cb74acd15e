#pragma once

#include <QString>

namespace modStrings {

// The value of a key, at most 254 characters; empty when the file, section or key is
// missing or anything fails. Never throws.
QString ReadIni(const QString& IniFile, const QString& Section, const QString& KeyName);

// Stores one key, creating the file, section and key when missing. Reports nothing.
void WriteIni(const QString& IniFile, const QString& Section, const QString& KeyName,
              const QString& KeyValue);

// ReadIni and WriteIni on section Param of the station configuration file, whose path is
// built from AppPath afresh at every call.
QString ReadParam(const QString& KeyName);
void WriteParam(const QString& KeyName, const QString& KeyValue);

}  // namespace modStrings
