#include <QApplication>

#include "capture/frmCLientMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VANTREL"));

    auto* window = new frmCLientMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
    return app.exec();
}
