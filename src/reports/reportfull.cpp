#include "reports/reportfull.h"

#include <QStringList>

#include "platform/form_instance.h"
#include "reports/report_statements.h"
#include "services/config_keys.h"
#include "services/ini.h"
#include "services/station_files.h"

namespace {

QStringList ReadHeadings() {
    QStringList headings;
    for (int k = 1; k <= reports::kHeadingFields; ++k) {
        headings << modStrings::ReadParam(modStrings::HeadKey(k));
    }
    return headings;
}

}  // namespace

platform::Statement reportfull::strSQL;

reportfull* reportfull::Show() {
    return platform::ShowOnce<reportfull>();
}

reportfull::reportfull(QWidget* parent)
    : ReportWindow(QStringLiteral("Report With Head"), strSQL, {}, parent),
      strFields(reports::HeadingSelectList(ReadHeadings())) {
    setObjectName(QStringLiteral("reportfull"));
}

QString reportfull::SelectList() const {
    return strFields;
}
