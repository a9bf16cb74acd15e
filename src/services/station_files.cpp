/*
 * Joins AppPath and the name with '/', checking nothing on disk.
 */
#include "services/station_files.h"

#include "services/app_state.h"

namespace modStrings {

QString StationFile(const QString& fileName) {
    return AppPath + QLatin1Char('/') + fileName;
}

}  // namespace modStrings
