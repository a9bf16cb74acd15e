#include "capture/scanner_record_75.h"

#include "capture/dimension_store.h"
#include "capture/trim_spaces.h"
#include "platform/clock.h"

namespace capture {

namespace {

// 0-based starts and widths of the fields.
constexpr int kBarcodeStart = 0;
constexpr int kBarcodeWidth = 13;
constexpr int kHeightStart = 13;
constexpr int kWidthStart = 27;
constexpr int kLengthStart = 41;
constexpr int kWeightStart = 55;
constexpr int kDimensionWidth = 14;
constexpr int kCodeStart = 70;
constexpr int kCodeWidth = 5;

}  // namespace

ScannerValues ParseScannerRecord75(const QString& xst) {
    const auto dimension = [&](int start) { return FieldDouble(xst.mid(start, kDimensionWidth)); };
    ScannerValues values;
    values.barcode = TrimSpaces(xst.mid(kBarcodeStart, kBarcodeWidth));
    values.height = dimension(kHeightStart);
    values.width = dimension(kWidthStart);
    values.length = dimension(kLengthStart);
    values.weight = dimension(kWeightStart);
    values.code = FieldCode(xst.mid(kCodeStart, kCodeWidth));
    return values;
}

void datareceived_proc(MainWindowHost& host, const QString& xst) {
    const ScannerValues values = ParseScannerRecord75(xst);
    host.DisplayText(ScannerDisplayLine(values, platform::clock().Now()));
    QString gate = GateOf(values.barcode);
    if (gate.isEmpty()) {
        gate = QString::fromLatin1(kDefaultGate75);
    }
    host.SetSendText(ScannerReply(values.code, gate));
    host.SaveData(values.height, values.width, values.length, values.weight, CodeText(values.code),
                  values.barcode, gate);
    // The device is answered only for a record that is stored; otherwise the reply waits in
    // the send box for the operator.
    if (host.Xsave() == u"Y") {
        host.ClickSend();
    }
}

}  // namespace capture
