#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Types text in the key syntax ("{enter}", "{+}", "~", "+ ^ %" modifiers, groups in
// parentheses, "{key n}" repeats) into the window that has the keyboard focus.
class KeyTyper {
  public:
    virtual ~KeyTyper() = default;
    // Throws platform::Error for malformed text, no display or no focused window. With
    // wait, returns only after the keys have been processed.
    virtual void SendKeys(const QString& keys, bool wait) = 0;
};

// A new typer, as the station makes one for every call; the X11 typer unless a test
// installed a factory of its own.
std::unique_ptr<KeyTyper> CreateKeyTyper();

// Installs a factory (an empty function restores the X11 typer).
void setKeyTyperFactory(std::function<std::unique_ptr<KeyTyper>()> factory);

}  // namespace platform
