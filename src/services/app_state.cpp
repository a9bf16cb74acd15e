#include "services/app_state.h"

namespace modStrings {

namespace {

// Never destroyed: the station lets its connection go itself when it ends (EndStation), and a
// connection still held when the process ends otherwise closes with the process. Destroyed with
// the globals, it would close at a moment that the order of their destruction decides, after
// what its close needs (the registry of open connections, the crypto library) may be gone.
std::shared_ptr<platform::Connection>& SharedConnection() {
    static auto* connection = new std::shared_ptr<platform::Connection>;
    return *connection;
}

}  // namespace

QString AppPath;
std::shared_ptr<platform::Connection>& DbConn = SharedConnection();

}  // namespace modStrings
