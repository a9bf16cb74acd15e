#include "settings/settingform.h"

#include "platform/form_instance.h"

namespace {
platform::FormInstance<settingform>& instance() {
    static platform::FormInstance<settingform> form;
    return form;
}
}  // namespace

settingform* settingform::Show() { return instance().Show(); }

settingform::settingform(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Setting Form"));
    resize(10725 / 15, 7275 / 15);
}
