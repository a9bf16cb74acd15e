#pragma once

#include <QString>

#include "capture/main_window_host.h"

namespace capture {

// One arrival as the device link's handler took it from the socket. With "Direct Into
// Excel" ticked it is typed into the focused window, then Enter; otherwise it takes the
// storing path: cleaned, split into the window's fields, written raw and then cleaned to the
// capture file, shown in the output pane and stored. The split comes before every write, so
// the insert reads the new fields. Each step skips its own failure and the next one runs;
// nothing leaves this function but a failure to read the check box or to split.
void TakeArrival(MainWindowHost& host, const QString& strData);

}  // namespace capture
