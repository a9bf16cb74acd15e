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
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
// Failures reported by the database layer.
inline constexpr int Database = -2147467259;
// Failures reported by the socket layer.
inline constexpr int Socket = 10000;
// Failures reported by the key-typing and spreadsheet layers.
inline constexpr int Automation = 440;
}  // namespace errnum

}  // namespace platform
