#pragma once

#include <QtGlobal>

namespace bench {

// The windows a benchmark makes are drawn offscreen, so that it runs without a display,
// unless QT_QPA_PLATFORM names a platform. Call it before the QApplication is made.
inline void DrawWindowsOffscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

}  // namespace bench
