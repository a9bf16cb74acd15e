#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "capture/main_window_host.h"

namespace capture {

// The most that one arrival on the server-message socket takes.
inline constexpr int kServerMessageMaxBytes = 50;

// One arrival on the server-message socket: takes at most kServerMessageMaxBytes through
// getData (the socket's GetData), then walks its tags or shows it as plain text. A failure
// is shown in a message box and drops the rest of the arrival.
void ServerMessageArrival(MainWindowHost& host, const std::function<QByteArray(int)>& getData);

// Acts on the tags "/[SERVER: <command>]" of the text from left to right: CLEARLIST,
// DISCONNECT and ADDUSER:<name>; text outside tags is ignored. A tag without its "]" ends
// the walk with a beep and a line in the output pane.
void ParseServerMessage(MainWindowHost& host, const QString& strText);

}  // namespace capture
