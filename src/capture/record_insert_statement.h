#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/database.h"

namespace capture {

// The columns of one stored record, in the order of their values.
inline constexpr int kFieldColumns = 9;

// The insert of one record into table db: the record without apostrophes, cut to 254
// characters; the PC's name and address; the first fieldCount fields, trimmed of blanks,
// then empty texts up to h9. Nothing (no row) unless that makes exactly one value for each
// of the nine field columns: too few fields, a negative count, or a count above nine
// without exactly nine fields.
std::optional<platform::Statement> RecordInsertStatement(const QString& record,
                                                         const QStringList& fields,
                                                         qint16 fieldCount, const QString& pcName,
                                                         const QString& pcIp);

}  // namespace capture
