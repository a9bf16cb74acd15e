#pragma once

#include <QString>
#include <chrono>

#include "platform/keys.h"

namespace platform {

// Types keys with XTest (through libxdo) into the window that has the X keyboard focus on
// the display named by DISPLAY. Every typer of the process types through one X connection
// and one libxdo handle, kept from call to call (a libxdo handle leaves memory behind when it
// is made); the handle is made again when the display's keyboard map has changed.
//
// Characters and keys that the keyboard map lacks are bound to spare keycodes for the
// call, all at once, and the map is put back afterwards. A target reads a changed map only
// when it gets to the change notice in its queue; had the map changed again by then, it
// would read the keys with the wrong map and drop or garble them. Binding everything in
// one change and waiting before the change back keeps that to two changes a call instead
// of two a character.
class X11KeyTyper : public KeyTyper {
  public:
    struct Pace {
        // Pause after each key press.
        std::chrono::microseconds key{1000};
        // Wait after the last key typed with spare keycodes before they are taken away, so
        // that a busy target has read the map that holds them.
        std::chrono::milliseconds bindingsKept{150};
    };

    X11KeyTyper() = default;
    explicit X11KeyTyper(Pace pace) : pace_(pace) {}

    void SendKeys(const QString& keys, bool wait) override;

  private:
    Pace pace_;
};

}  // namespace platform
