#pragma once

#include <QString>

#include "capture/main_window_host.h"
#include "capture/scanner_record.h"

namespace capture {

// The gate of a 75-character record whose barcode the gate table does not know.
inline constexpr const char* kDefaultGate75 = "15";

// The fields of a 75-character record: barcode (1-13, blanks at its ends removed), height,
// width, length and weight (14 characters each from 14), PLC code (71-75); position 70 and
// anything after 75 are not read, and a short record gives short or empty fields. Throws
// platform::Error for a field that is not a number or is out of its range.
ScannerValues ParseScannerRecord75(const QString& xst);

// Handles one 75-character record: shows it, looks up its gate, puts the reply into the
// send box, stores it, and sends the reply once the row is stored. A field that fails its
// conversion ends the call before anything is done, as platform::Error.
void datareceived_proc(MainWindowHost& host, const QString& xst);

}  // namespace capture
