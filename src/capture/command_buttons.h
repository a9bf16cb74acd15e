#pragma once

#include <QString>

#include "capture/common_dialog.h"

class QWidget;

namespace capture {

// The operations behind the main window's test and hidden buttons "Command1" to "Command5":
// what they connect to, store, type and read.

// The device address that the hidden "&Connect" button tries: a fixed LAN address of the
// station's own. Replaceable, so that a test points the button at a device of its own on
// 127.0.0.1 instead of sending anything onto the network.
struct DeviceAddress {
    QString host;
    qint32 port;
};
DeviceAddress& Command1DeviceAddress();

// The record that "Command4" stores and shows.
inline constexpr const char* kTestRecordLine =
    "sdaf dsf sjfhdsjaf hasfdasfkdsaf            ,5345345           ,345345345345    ,345,345,"
    "345";

// The text that "Command5" types into the focused window; none of its characters means
// anything special to the key syntax.
inline constexpr const char* kTestKeysText = ",\"length\":\"";

// Asks for a text or CSV file in the Open dialog cd1, with the CSV entry selected first,
// and returns the name the dialog then holds.
QString openfiletxt(CommonDialog& cd1, QWidget* parent);

// Reads the text file and checks that its lines and the "0" characters in them number six
// or more together. Every failure is shown in a message box of its own and ends the
// routine; a file that passes shows nothing and leaves nothing behind.
void readfiletxt(const QString& path);

// The text of a file read line by line, each line followed by "0". A line ends at a
// carriage return or a carriage return and line feed. Throws platform::Error: 75 for an
// empty name or one that cannot be opened as a file, 53 for a missing file, 76 for a
// missing folder.
QString ReadLinesJoinedByZero(const QString& path);

}  // namespace capture
