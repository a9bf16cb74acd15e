#pragma once

#include <QString>

class QWidget;

namespace capture {

// A file-open dialog control: its settings stay from one showing to the next, and FileName
// holds the last name chosen (empty until one is).
class CommonDialog {
  public:
    // "Name|pattern|Name|pattern|".
    QString Filter;
    // Kept with the other settings; the station's Open dialog takes no flags of its own.
    int Flags = 0;
    // Counts from 1.
    int FilterIndex = 0;
    QString FileName;

    // Shows the modal Open dialog. A cancel raises no error and leaves FileName as it was.
    void ShowOpen(QWidget* parent);
};

}  // namespace capture
