#pragma once

#include <QString>
#include <chrono>

#include "platform/keys.h"

namespace platform {

// Types keys with XTest (through libxdo) into the window that has the X keyboard focus on
// the display named by DISPLAY. Each SendKeys opens its own connection and closes it.
class X11KeyTyper : public KeyTyper {
  public:
    // The pause after each key press. Characters that are not on the keyboard map are
    // typed by binding them to a spare keycode one at a time; the target must have read
    // the new map before the next character rebinds it, so those go slower.
    struct Pace {
        std::chrono::microseconds mappedKey{1500};
        std::chrono::microseconds remappedKey{40000};
    };

    X11KeyTyper() = default;
    explicit X11KeyTyper(Pace pace) : pace_(pace) {}

    void SendKeys(const QString& keys, bool wait) override;

  private:
    Pace pace_;
};

}  // namespace platform
