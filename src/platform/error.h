#pragma once

#include <QString>
#include <exception>

namespace platform {

// A failure as the station reports it: an error number and the description that the
// operator sees in a message box or in the output pane.
class Error : public std::exception {
  public:
    Error(int number, QString description);

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

  private:
    int number_;
    QString description_;
    QByteArray what_;
};

// Error numbers the station's messages rely on.
namespace errnum {
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIO = 57;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
// Failures reported by the database layer.
inline constexpr int Database = -2147467259;
// Failures reported by the socket layer.
inline constexpr int Socket = 10000;
// Failures reported by the key-typing and spreadsheet layers.
inline constexpr int Automation = 440;
}  // namespace errnum

// The failures that several parts of the station raise, each with its one number and text.
Error OverflowError();             // 6 "Overflow"
Error SubscriptOutOfRangeError();  // 9 "Subscript out of range"
Error TypeMismatchError();         // 13 "Type mismatch"
Error DeviceIoError();             // 57 "Device I/O error"
Error PathFileAccessError();       // 75 "Path/File access error"
Error PathNotFoundError();         // 76 "Path not found"

// Texts of failures that several parts of the station raise under numbers of their own.
namespace errtext {
inline constexpr char ObjectClosed[] = "Operation is not allowed when the object is closed.";
inline constexpr char NoCurrentRecord[] =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
    "requires a current record.";
}  // namespace errtext

}  // namespace platform
