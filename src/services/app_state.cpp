#include "services/app_state.h"

#include "services/station_files.h"

namespace modStrings {

QString AppPath;
std::shared_ptr<platform::Connection> DbConn;

QString StationFile(const QString& fileName) {
    return AppPath + QLatin1Char('/') + fileName;
}

}  // namespace modStrings
