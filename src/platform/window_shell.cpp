#include "platform/window_shell.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace platform {

void SetStationFont(QWidget& window) {
    QFont font(QStringLiteral("Calibri"));
    font.setPointSizeF(9.75);
    window.setFont(font);
}

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
    }
}

}  // namespace platform
