#include "platform/error.h"

namespace platform {

Error::Error(int number, QString description)
    : number_(number), description_(std::move(description)), what_(description_.toUtf8()) {}

}  // namespace platform
