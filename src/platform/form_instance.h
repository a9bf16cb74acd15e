#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// One window of a kind for the whole run, shown modeless: Show loads the window when it is
// not loaded (its constructor runs the load step) and shows it, or shows the open window
// again. Closing the window unloads it (Qt::WA_DeleteOnClose), so the next Show loads it
// anew.
template <class Form>
class FormInstance {
  public:
    Form* Show() {
        if (!form_) {
            form_ = new Form;
            form_->setAttribute(Qt::WA_DeleteOnClose);
        }
        form_->show();
        form_->raise();
        form_->activateWindow();
        return form_;
    }

  private:
    QPointer<Form> form_;
};

// Show of the one window of its kind for the whole run (see FormInstance).
template <class Form>
Form* ShowOnce() {
    static FormInstance<Form> instance;
    return instance.Show();
}

}  // namespace platform
