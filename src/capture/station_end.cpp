#include "capture/station_end.h"

#include <QApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>
#include <vector>

#include "services/app_state.h"

namespace capture {

void EndStation() {
    // A closed window (Qt::WA_DeleteOnClose) waits for a deferred delete that no event loop
    // runs any more. Windows that belong to another one go with it: the pointers tell.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows.emplace_back(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        delete window.data();
    }
    QThreadPool::globalInstance()->waitForDone();
    modStrings::DbConn.reset();
}

}  // namespace capture
