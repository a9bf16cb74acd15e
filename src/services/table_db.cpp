#include "services/table_db.h"

#include <utility>
#include <vector>

namespace modStrings {

namespace {

// (column name, its definition after the name), in the order of the table.
using ColumnDefinition = std::pair<QString, QString>;

// Texts that an insert leaves out default to '' rather than NULL: the report searches keep
// rows whose TextString is like '%<text>%', which no NULL matches, so the rows of the
// dimension store show up in a search with an empty text. A text longer than its column
// makes the table refuse the whole row.
ColumnDefinition Text(const char* name, int width = 255) {
    const QString column = QString::fromLatin1(name);
    return {column,
            QStringLiteral("TEXT DEFAULT '' CHECK (length(%1) <= %2)").arg(column).arg(width)};
}

// Measurements and PLC dates that an insert leaves out stay NULL: nothing was measured, and
// a 0 would read as a measurement.
ColumnDefinition Plain(const char* name, const char* definition) {
    return {QString::fromLatin1(name), QString::fromLatin1(definition)};
}

const std::vector<ColumnDefinition>& Columns() {
    static const std::vector<ColumnDefinition> columns = {
        // AUTOINCREMENT: an id is never handed out again, not even after its row is deleted.
        Plain("id", "INTEGER PRIMARY KEY AUTOINCREMENT"),
        Text("TextString", 254),
        Text("pcname"),
        Text("pcip"),
        Text("h1"),
        Text("h2"),
        Text("h3"),
        Text("h4"),
        Text("h5"),
        Text("h6"),
        Text("h7"),
        Text("h8"),
        Text("h9"),
        // No insert writes h10; it is there so that a heading set by hand for a tenth field
        // still finds a column to show.
        Text("h10"),
        // The table fills xdate and xtime on every insert. The CHECKs keep xdate a date
        // without time of day, so that a search whose To date is the row's day finds it, and
        // keep both in the text form that the searches' range comparisons rely on.
        Plain("xdate",
              "DATE NOT NULL DEFAULT (date('now', 'localtime')) CHECK (xdate IS date(xdate))"),
        Plain("xtime",
              "TIME NOT NULL DEFAULT (time('now', 'localtime')) CHECK (xtime IS time(xtime))"),
        Plain("Height", "REAL"),
        Plain("Width", "REAL"),
        Plain("Length", "REAL"),
        Plain("Weight", "REAL"),
        Text("plccode"),
        Text("barcode"),
        Text("xuser"),
        Text("gate"),
        Plain("dtplc", "DATE CHECK (dtplc IS date(dtplc))"),
        Plain("timeplc", "TIME CHECK (timeplc IS time(timeplc))"),
    };
    return columns;
}

}  // namespace

QStringList DbColumnNames() {
    QStringList names;
    for (const auto& [name, definition] : Columns()) {
        names << name;
    }
    return names;
}

QStringList DbSchemaStatements() {
    QStringList columns;
    for (const auto& [name, definition] : Columns()) {
        columns << name + QLatin1Char(' ') + definition;
    }
    return {
        QStringLiteral("CREATE TABLE db (%1)").arg(columns.join(QStringLiteral(", "))),
        // The report windows search a date range at every keystroke on tables of up to a
        // million rows; the index also carries the id (the rowid) that they order by.
        QStringLiteral("CREATE INDEX db_xdate ON db (xdate)"),
    };
}

}  // namespace modStrings
