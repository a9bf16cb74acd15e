#include "capture/record_insert_statement.h"

#include <algorithm>

#include "capture/trim_spaces.h"
#include "services/station_connection.h"

namespace capture {

namespace {

constexpr int kTextStringLength = 254;

const QString kInsertSql = QStringLiteral(
    "INSERT INTO db (TextString, pcname, pcip, h1, h2, h3, h4, h5, h6, h7, h8, h9) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Every column takes a text, never NULL, the empty ones included.
QVariant Text(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

std::optional<platform::Statement> RecordInsertStatement(const QString& record,
                                                         const QStringList& fields,
                                                         qint16 fieldCount, const QString& pcName,
                                                         const QString& pcIp) {
    const qsizetype usedFields =
        std::clamp<qsizetype>(fields.size(), 0, std::max<int>(fieldCount, 0));
    const int emptyColumns = std::max(kFieldColumns - fieldCount, 0);
    if (usedFields + emptyColumns != kFieldColumns) {
        return std::nullopt;
    }
    platform::Statement statement{kInsertSql, {}};
    statement.values << Text(modStrings::StripQuotes(record).left(kTextStringLength))
                     << Text(pcName) << Text(pcIp);
    for (qsizetype i = 0; i < usedFields; ++i) {
        statement.values << Text(TrimSpaces(fields.at(i)));
    }
    for (int i = 0; i < emptyColumns; ++i) {
        statement.values << Text(QString());
    }
    return statement;
}

}  // namespace capture
