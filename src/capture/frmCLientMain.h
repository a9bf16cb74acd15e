#pragma once

#include <QWidget>

// The station's main window.
class frmCLientMain : public QWidget {
    Q_OBJECT
public:
    explicit frmCLientMain(QWidget* parent = nullptr);

    // The load step: runs once, before the window is first shown.
    void Form_Load();
};
