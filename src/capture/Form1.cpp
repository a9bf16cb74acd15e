#include "capture/Form1.h"

#include "platform/form_instance.h"
#include "ui_Form1.h"

namespace {

platform::FormInstance<Form1>& instance() {
    static platform::FormInstance<Form1> form;
    return form;
}

}  // namespace

Form1* Form1::Show() {
    return instance().Show();
}

Form1::Form1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form1>()) {
    ui->setupUi(this);
}

Form1::~Form1() = default;
