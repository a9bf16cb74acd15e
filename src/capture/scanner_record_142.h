#pragma once

#include <QString>
#include <array>

#include "capture/main_window_host.h"
#include "capture/scanner_record.h"

namespace capture {

// The length of a full record; any other length is answered from its PLC code alone.
inline constexpr int kScannerRecord142Length = 142;
// The gate of a 142-character record whose barcodes the gate table does not know, and of
// every record of another length.
inline constexpr const char* kDefaultGate142 = "01";

// The barcode slots of a record's barcode area: barcode n (1 to 5) in slot n, slot 0 never
// filled. Untrimmed.
using BarcodeSlots = std::array<QString, 6>;

// Splits the barcode area (the first 80 characters) at its carriage returns; line feeds
// and NUL characters are dropped. Throws platform::Error (subscript out of range) for five
// or more carriage returns.
BarcodeSlots SplitBarcodeArea(const QString& xst);

// The barcode that a full record shows and stores: the first barcode that is not empty, or
// empty when it has none.
QString BarcodeField(const BarcodeSlots& xbar);

// The first box of "BARCODE SHOW MSG": barcodes 1 to 5 with their lengths, one line each,
// the lines joined by carriage returns.
QString BarcodeBoxText(const BarcodeSlots& xbar);

// Handles one scanner record. A record of exactly 142 characters is shown, its gate looked
// up for its barcodes in order, stored, and answered once stored; from its barcode split on
// a failing step is skipped. A record of any other length is answered at once from its last
// five characters with the default gate, and its code goes to the error file. The short
// path and the barcode split pass their failures on as platform::Error.
void datareceived_proc_New(MainWindowHost& host, const QString& xst);

}  // namespace capture
