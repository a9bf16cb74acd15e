#pragma once

#include <QString>
#include <memory>

#include "platform/database.h"

namespace modStrings {

// The program folder, set once by the main window's load step.
extern QString AppPath;

// The one shared database connection; empty until the first OpenConnection.
extern std::shared_ptr<platform::Connection>& DbConn;

}  // namespace modStrings
