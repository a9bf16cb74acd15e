#include "services/app_state.h"

namespace modStrings {

QString AppPath;
std::shared_ptr<platform::Connection> DbConn;

}  // namespace modStrings
