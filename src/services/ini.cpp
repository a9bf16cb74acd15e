#include "services/ini.h"

#include "platform/profile.h"
#include "services/config_keys.h"
#include "services/station_files.h"

namespace modStrings {

namespace {

// The read buffer's size: one place of it is kept for the terminating NUL.
constexpr int kReadBufferSize = 255;

}  // namespace

QString ReadIni(const QString& IniFile, const QString& Section, const QString& KeyName) {
    try {
        QString value;
        const int count = platform::GetPrivateProfileString(Section, KeyName, QString(), value,
                                                            kReadBufferSize, IniFile);
        return value.left(count);
    } catch (...) {
        // A failed read looks like a missing key to every caller.
        return QString();
    }
}

void WriteIni(const QString& IniFile, const QString& Section, const QString& KeyName,
              const QString& KeyValue) {
    // Callers go on alike after a refused write; there is nothing to tell them.
    static_cast<void>(platform::WritePrivateProfileString(Section, KeyName, KeyValue, IniFile));
}

QString ReadParam(const QString& KeyName) {
    return ReadIni(StationFile(kIniFile), kSectionParam, KeyName);
}

void WriteParam(const QString& KeyName, const QString& KeyValue) {
    WriteIni(StationFile(kIniFile), kSectionParam, KeyName, KeyValue);
}

}  // namespace modStrings
