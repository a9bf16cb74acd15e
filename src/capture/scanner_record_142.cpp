#include "capture/scanner_record_142.h"

#include <QStringList>

#include "capture/dimension_store.h"
#include "capture/failure_handling.h"
#include "capture/trim_spaces.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/error.h"

namespace capture {

namespace {

constexpr int kBarcodeAreaWidth = 80;
constexpr int kBarcodeCount = 5;
// 0-based starts and widths of the number fields.
constexpr int kHeightStart = 80;
constexpr int kWidthStart = 94;
constexpr int kLengthStart = 108;
constexpr int kWeightStart = 122;
constexpr int kDimensionWidth = 14;
constexpr int kCodeStart = 136;
constexpr int kCodeWidth = 6;
constexpr int kShortCodeWidth = 5;

void StoreBarcode(BarcodeSlots& xbar, int slot, const QString& barcode) {
    if (slot >= int(xbar.size())) {
        throw platform::SubscriptOutOfRangeError();
    }
    xbar[slot] = barcode;
}

void AnswerShortRecord(MainWindowHost& host, const QString& xst) {
    const qint32 code = FieldCode(xst.right(kShortCodeWidth));
    host.SetSendText(ScannerReply(code, QString::fromLatin1(kDefaultGate142)));
    host.ClickSend();
    host.CreateTxtFile(CodeText(code));
}

void AnswerFullRecord(MainWindowHost& host, const QString& xst) {
    BarcodeSlots xbar = SplitBarcodeArea(xst);
    for (QString& barcode : xbar) {
        barcode = TrimSpaces(barcode);
    }
    ScannerValues values;
    values.barcode = BarcodeField(xbar);
    const auto dimension = [&](double& value, int start) {
        SkipFailure([&] { value = FieldDouble(xst.mid(start, kDimensionWidth)); });
    };
    dimension(values.height, kHeightStart);
    dimension(values.width, kWidthStart);
    dimension(values.length, kLengthStart);
    dimension(values.weight, kWeightStart);
    SkipFailure([&] { values.code = FieldCode(xst.mid(kCodeStart, kCodeWidth)); });

    SkipFailure([&] { host.DisplayText(ScannerDisplayLine(values, platform::clock().Now())); });

    QString gate;
    for (const QString& barcode : xbar) {
        gate = GateOf(barcode);
        if (!gate.isEmpty()) {
            break;
        }
    }
    SkipFailure([&] {
        if (host.BarcodeShowMsg()) {
            platform::dialogs().MsgBox(BarcodeBoxText(xbar), platform::msgbox::OKOnly, QString());
            // The gate as the table gave it, before the default.
            platform::dialogs().MsgBox(gate, platform::msgbox::OKOnly, QString());
        }
    });
    if (gate.isEmpty()) {
        gate = QString::fromLatin1(kDefaultGate142);
    }
    SkipFailure([&] { host.SetSendText(ScannerReply(values.code, gate)); });
    SkipFailure([&] {
        host.SaveData(values.height, values.width, values.length, values.weight,
                      CodeText(values.code), values.barcode, gate);
    });
    SkipFailure([&] {
        // The device is answered only for a record that is stored.
        if (host.Xsave() == u"Y") {
            host.ClickSend();
        }
    });
}

}  // namespace

BarcodeSlots SplitBarcodeArea(const QString& xst) {
    BarcodeSlots xbar;
    int counter = 0;
    QString current;
    for (const QChar ch : xst.left(kBarcodeAreaWidth)) {
        if (ch == u'\r') {
            ++counter;
            StoreBarcode(xbar, counter, current);
            current.clear();
        } else if (ch != u'\n' && ch != QChar(0)) {
            current.append(ch);
        }
    }
    StoreBarcode(xbar, counter + 1, current);
    return xbar;
}

QString BarcodeField(const BarcodeSlots& xbar) {
    for (const QString& barcode : xbar) {
        if (!barcode.isEmpty()) {
            return barcode;
        }
    }
    return QString();
}

QString BarcodeBoxText(const BarcodeSlots& xbar) {
    QStringList lines;
    for (int n = 1; n <= kBarcodeCount; ++n) {
        // The last line has "len" in small letters.
        const QString len = n < kBarcodeCount ? QStringLiteral("Len") : QStringLiteral("len");
        lines << QStringLiteral("Barcode %1-: ").arg(n) + xbar[n] + len +
                     QString::number(xbar[n].size());
    }
    return lines.join(u'\r');
}

void datareceived_proc_New(MainWindowHost& host, const QString& xst) {
    if (xst.size() == kScannerRecord142Length) {
        AnswerFullRecord(host, xst);
    } else {
        AnswerShortRecord(host, xst);
    }
}

}  // namespace capture
