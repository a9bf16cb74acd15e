#include <gtest/gtest.h>
#include <QApplication>

// Every test binary runs with a QApplication, so that widget tests can make real windows
// (offscreen unless the test environment gives a display).
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VANTREL"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
