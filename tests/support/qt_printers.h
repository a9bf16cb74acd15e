#pragma once

#include <QString>
#include <ostream>

// Failure messages show texts as texts, with their control characters escaped.
inline void PrintTo(const QString& text, std::ostream* os) {
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}
