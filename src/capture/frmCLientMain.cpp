#include "capture/frmCLientMain.h"

frmCLientMain::frmCLientMain(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("VANTREL - L by ORSKAD"));
}

void frmCLientMain::Form_Load() {}
