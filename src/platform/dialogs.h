#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

// Button and icon flags of a message box, and the answers it returns, with the values the
// station's handlers are written against.
namespace msgbox {
inline constexpr int OKOnly = 0;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;

inline constexpr int OK = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace msgbox

// The application title that a message box shows when it is given no title of its own.
inline constexpr const char* kApplicationTitle = "VANTREL";

// Message boxes, the beep and the open-file dialog. The real implementation uses Qt's
// dialogs; tests install a double that answers from a script and keeps a log.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Shows a modal box and returns the button pressed (msgbox::OK, Yes or No).
    // An empty title shows kApplicationTitle.
    virtual int MsgBox(const QString& prompt, int buttons, const QString& title) = 0;

    // The platform's standard beep.
    virtual void Beep() = 0;

    // A modal Open dialog. filter is in the "Name|pattern|Name|pattern|" form; filterIndex
    // counts from 1. Returns the chosen name, or nothing when the operator cancelled.
    virtual std::optional<QString> ShowOpen(QWidget* parent, const QString& filter,
                                            int filterIndex) = 0;
};

// The name filters of an Open dialog, in Qt's "Name (*.a *.b)" form, from the
// "Name|*.a;*.b|Name|pattern|" form; a name that already ends with its patterns in
// parentheses stays as it is, and pairs without a pattern are left out.
QStringList QtFileFilters(const QString& filter);

// The dialogs the station uses; the real ones unless a test installed others.
Dialogs& dialogs();

// Installs dialogs (not owned; nullptr restores the real ones).
void setDialogs(Dialogs* replacement);

}  // namespace platform
