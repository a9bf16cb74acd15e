#pragma once

#include <QWidget>
#include <memory>

#include "platform/socket.h"

namespace Ui {
class Form1;
}

// A second window with a socket and a button of its own; it has no handlers and does
// nothing but show.
class Form1 : public QWidget {
    Q_OBJECT
  public:
    // Loads the single window when it is not loaded and shows it, modeless; an open one
    // comes to the front.
    static Form1* Show();

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    platform::Winsock Winsock1;

  private:
    std::unique_ptr<Ui::Form1> ui;
};
