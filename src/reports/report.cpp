#include "reports/report.h"

#include "platform/form_instance.h"

platform::Statement report::strSQL;

report* report::Show() {
    return platform::ShowOnce<report>();
}

report::report(QWidget* parent)
    : ReportWindow(QStringLiteral("Report"), strSQL,
                   {{QStringLiteral("Text"), QStringLiteral("TextString"), 8325},
                    {QStringLiteral("Date"), QStringLiteral("xdate"), 1515},
                    // A hair line: the time shows in the last column.
                    {QStringLiteral("Time"), QStringLiteral("xtime"), 15},
                    {QStringLiteral("PcName"), QStringLiteral("pcname"), 1515},
                    {QStringLiteral("PcIp"), QStringLiteral("pcip"), 2010},
                    {QStringLiteral("Time"), QStringLiteral("xtime"), 1170}},
                   parent) {
    setObjectName(QStringLiteral("report"));
}

QString report::SelectList() const {
    return QStringLiteral("*");
}
