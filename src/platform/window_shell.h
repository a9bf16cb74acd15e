#pragma once

#include <QWidget>
#include <memory>

namespace platform {

// What every window of the station does the same way when it is made.

// Makes the window's controls from its .ui description, on the window.
template <class Ui, class Window>
std::unique_ptr<Ui> SetUpUi(Window* window) {
    auto ui = std::make_unique<Ui>();
    ui->setupUi(window);
    return ui;
}

// The station's window font, Calibri 9.75 pt. Set in code rather than in the .ui files,
// which take whole point sizes only.
void SetStationFont(QWidget& window);

// Places the window in the middle of the primary screen's available area, keeping its size.
void CentreOnScreen(QWidget& window);

}  // namespace platform
