#include "capture/common_dialog.h"

#include "platform/dialogs.h"

namespace capture {

void CommonDialog::ShowOpen(QWidget* parent) {
    if (const auto chosen = platform::dialogs().ShowOpen(parent, Filter, FilterIndex)) {
        FileName = *chosen;
    }
}

}  // namespace capture
