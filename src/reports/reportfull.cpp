#include "reports/reportfull.h"

#include "platform/form_instance.h"

namespace {
platform::FormInstance<reportfull>& instance() {
    static platform::FormInstance<reportfull> form;
    return form;
}
}  // namespace

reportfull* reportfull::Show() { return instance().Show(); }

reportfull::reportfull(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Report With Head"));
    setFixedSize(15480 / 15, 9225 / 15);
}
