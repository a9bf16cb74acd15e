#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

// The key code that a key press hands to a text box's KeyPress handler, as the Windows edit
// box makes it: the character typed in the station's code page, 8 for Backspace, 13 for
// Enter, 27 for Escape, 1 to 26 for Ctrl and a letter (Ctrl+V is 22). Keys that type no
// character (Delete, the arrows, Home, End, the function keys, Tab, Alt combinations, the
// modifiers alone) make no KeyPress: nothing.
std::optional<qint16> KeyAsciiOf(const QKeyEvent& event);

// Runs handler as the KeyPress handler of box: for every key press that has a key code,
// before the box sees the key, and for every character that an input method commits. A
// handler that sets KeyAscii to 0 cancels the key. The box takes no dropped text, which would
// pass by the handler.
void OnKeyPress(QWidget& box, std::function<void(qint16& KeyAscii)> handler);
