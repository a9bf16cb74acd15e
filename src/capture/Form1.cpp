#include "capture/Form1.h"

#include "platform/form_instance.h"
#include "platform/window_shell.h"
#include "ui_Form1.h"

Form1* Form1::Show() {
    return platform::ShowOnce<Form1>();
}

Form1::Form1(QWidget* parent) : QWidget(parent), ui(platform::SetUpUi<Ui::Form1>(this)) {}

Form1::~Form1() = default;
