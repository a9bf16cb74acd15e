#pragma once

#include <QPoint>
#include <QString>

// The X display as a window manager and an operator see it, for tests that drive the station
// as a program of its own: its top-level windows by title, a click of the pointer into one,
// and the close box's request (WM_DELETE_WINDOW), all through the X server.
class X11Windows {
  public:
    // Connects to the display that DISPLAY names; ok() tells whether that worked.
    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool ok() const { return display_ != nullptr; }

    // The top-level window with exactly this title that is shown on the screen, or 0.
    unsigned long ShownWindow(const QString& title) const;

    // Presses and releases the first pointer button at a point of the window's client area.
    void Click(unsigned long window, QPoint at) const;

    // What the close box of a window manager sends: the window's WM_DELETE_WINDOW request.
    void RequestClose(unsigned long window) const;

  private:
    struct _XDisplay* display_ = nullptr;
};
