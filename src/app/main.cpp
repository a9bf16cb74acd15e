#include <QApplication>

#include "capture/frmCLientMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VANTREL"));
    // The program ends when its last window closes, the main window or another one.
    frmCLientMain::Start();
    return app.exec();
}
