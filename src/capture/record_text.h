#pragma once

#include <QString>
#include <QStringList>

namespace capture {

// The record without its blanks, carriage returns, line feeds and NUL characters; every
// other character stays, in its order (tabs, control characters, characters above 127).
QString CleanRecord(const QString& raw);

// The fields of a cleaned record: split at the whole separator, case-sensitive, every field
// kept (empty ones too). An empty record has no fields; an empty separator gives the whole
// record as the one field.
QStringList SplitFields(const QString& clean, const QString& separator);

}  // namespace capture
