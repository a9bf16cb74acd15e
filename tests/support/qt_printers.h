#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Failure messages show texts as texts, with their control characters escaped.
inline void PrintTo(const QString& text, std::ostream* os) {
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

// Bytes of a file as one escaped text, so that a changed byte is easy to see.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[\\]^`{|}~").toStdString() << '"';
}
