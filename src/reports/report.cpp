#include "reports/report.h"

#include "platform/form_instance.h"

namespace {
platform::FormInstance<report>& instance() {
    static platform::FormInstance<report> form;
    return form;
}
}  // namespace

report* report::Show() { return instance().Show(); }

report::report(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Report"));
    setFixedSize(15480 / 15, 9225 / 15);
}
