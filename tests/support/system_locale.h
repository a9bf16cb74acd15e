#pragma once

#include <QLocale>

// While it lives, the station's number, date and time texts follow the given locale instead
// of the system's.
class SystemLocale {
  public:
    explicit SystemLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~SystemLocale() { QLocale::setDefault(QLocale::system()); }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;
};
