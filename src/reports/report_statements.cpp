#include "reports/report_statements.h"

namespace reports {

QString HeadingSelectList(const QStringList& headings) {
    QStringList columns{QStringLiteral("xdate AS \"XDate\"")};
    for (qsizetype k = 1; k <= headings.size(); ++k) {
        const QString& heading = headings[k - 1];
        if (!heading.isEmpty()) {
            columns << QStringLiteral("h") + QString::number(k) + QStringLiteral(" AS ") +
                           platform::QuotedIdentifier(heading);
        }
    }
    columns << QStringLiteral("xtime AS \"Xtime\"") << QStringLiteral("pcname AS \"PcName\"")
            << QStringLiteral("pcip AS \"PcIp\"");
    return columns.join(QLatin1String(", "));
}

platform::Statement SearchStatement(const QString& selectList, const QString& searchText,
                                    const QDate& from, const QDate& to) {
    const QString percent = QStringLiteral("%");
    // The columns are named with their table: a heading can name a result column after one
    // of them, and the order would otherwise follow that result column.
    return {QStringLiteral("select ") + selectList +
                QStringLiteral(" from db where db.TextString like ? and db.xdate >= ? and "
                               "db.xdate <= ? order by db.id desc"),
            {percent + searchText + percent, from, to}};
}

platform::Statement AllRowsStatement() {
    return {QStringLiteral("Select * from db Order by id desc"), {}};
}

}  // namespace reports
