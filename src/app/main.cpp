#include <QApplication>

#include "capture/frmCLientMain.h"
#include "capture/station_end.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VANTREL"));
    // The program ends when its last window closes, the main window or another one.
    frmCLientMain::Start();
    const int status = QApplication::exec();
    capture::EndStation();
    return status;
}
