#include "platform/error.h"

namespace platform {

Error::Error(int number, QString description)
    : number_(number), description_(std::move(description)), what_(description_.toUtf8()) {}

Error OverflowError() {
    return Error(errnum::Overflow, QStringLiteral("Overflow"));
}

Error SubscriptOutOfRangeError() {
    return Error(errnum::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

Error TypeMismatchError() {
    return Error(errnum::TypeMismatch, QStringLiteral("Type mismatch"));
}

Error DeviceIoError() {
    return Error(errnum::DeviceIO, QStringLiteral("Device I/O error"));
}

Error PathFileAccessError() {
    return Error(errnum::PathFileAccess, QStringLiteral("Path/File access error"));
}

Error PathNotFoundError() {
    return Error(errnum::PathNotFound, QStringLiteral("Path not found"));
}

}  // namespace platform
