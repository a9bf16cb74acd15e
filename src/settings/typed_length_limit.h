#pragma once

#include <QString>

class QLineEdit;

// A text box's MaxLength as the station's boxes have it: it binds what the operator types
// or pastes, while text that the program sets is kept whole. A value longer than the limit
// read from the file is thus shown, and written back, as it is; the operator can add to
// it only once it is shorter than the limit.
void LimitTypedLength(QLineEdit& box, int maxLength);

// Sets the text of a box limited by LimitTypedLength without cutting it.
void SetBoxText(QLineEdit& box, const QString& text);
