#include "platform/socket.h"

namespace platform {

struct Winsock::Private {};

Winsock::Winsock(QObject* parent) : QObject(parent), d_(new Private) {}
Winsock::~Winsock() { delete d_; }

}  // namespace platform
