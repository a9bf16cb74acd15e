#pragma once

#include <QString>
#include <exception>

namespace modStrings {

// An OK-only message box without icon or title of its own.
void ShowMsg(const QString& Prompt);

// A failure's description: a platform::Error's own, any other exception's what().
QString FailureDescription(const std::exception& failure);

// ShowMsg with a failure's description.
void ShowFailure(const std::exception& failure);

// Lets Backspace (8) and the digits through; sets any other key code to 0 with a beep.
void OnlyNumeric(qint16& KeyAscii);

// True when the text holds the server-message tag "/[SERVER: " anywhere.
bool IsServerMessage(const QString& strText);

}  // namespace modStrings
