#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/form_instance.h"
#include "platform/window_shell.h"

namespace {

class Shown : public QWidget {
  public:
    Shown() { ++made; }
    static inline int made = 0;
};

TEST(WindowShellTest, ShowOnceMakesTheWindowOnceUntilItIsClosed) {
    Shown* first = platform::ShowOnce<Shown>();
    EXPECT_EQ(platform::ShowOnce<Shown>(), first);
    EXPECT_EQ(Shown::made, 1);
    EXPECT_TRUE(first->isVisible());

    QPointer<Shown> closed = first;
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    Shown* second = platform::ShowOnce<Shown>();
    EXPECT_EQ(Shown::made, 2);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowShellTest, StationFontAndCentredPlace) {
    QWidget window;
    window.resize(400, 300);
    platform::SetStationFont(window);
    platform::CentreOnScreen(window);
    EXPECT_EQ(window.font().family(), "Calibri");
    EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 9.75);
    EXPECT_EQ(window.size(), QSize(400, 300));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((window.geometry().center() - screen.center()).manhattanLength(), 2);
}

}  // namespace
