// The two scanner records. 75 characters: any record is read or refused with
// platform::Error, the barcode is its first 13 characters without blanks at the ends, and a
// record written from known values gives them back. 142 characters: the barcode area splits
// at carriage returns into the barcodes (line feeds and NULs dropped), is refused from five
// carriage returns on, and the shown barcode is the first that is not empty; a whole record
// written from known values is stored with them and answered with its code.
#include <QTemporaryDir>

#include "capture/scanner_record_142.h"
#include "capture/scanner_record_75.h"
#include "fuzz_check.h"
#include "platform/error.h"
#include "quiet_host.h"
#include "services/app_state.h"

namespace {

QString Digits(long long value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

void Record75(FuzzedDataProvider& data) {
    const QString any = CodePageText(data, 120);
    try {
        const capture::ScannerValues values = capture::ParseScannerRecord75(any);
        QString barcode = any.left(13);
        while (barcode.startsWith(u' ')) {
            barcode.remove(0, 1);
        }
        while (barcode.endsWith(u' ')) {
            barcode.chop(1);
        }
        FUZZ_CHECK(values.barcode == barcode);
    } catch (const platform::Error&) {
        // A field that is no number, or out of its range.
    }

    QString barcode = CodePageText(data, 13).leftJustified(13, u' ', true);
    const long long height = data.ConsumeIntegralInRange<long long>(0, 99999999999999);
    const long long width = data.ConsumeIntegralInRange<long long>(0, 99999999999999);
    const long long length = data.ConsumeIntegralInRange<long long>(0, 99999999999999);
    const long long weight = data.ConsumeIntegralInRange<long long>(0, 99999999999999);
    const int code = data.ConsumeIntegralInRange<int>(0, 99999);
    const QString record = barcode + Digits(height, 14) + Digits(width, 14) + Digits(length, 14) +
                           Digits(weight, 14) + CodePageText(data, 1).leftJustified(1, u' ') +
                           Digits(code, 5) + CodePageText(data, 8);
    const capture::ScannerValues values = capture::ParseScannerRecord75(record);
    FUZZ_CHECK(values.height == static_cast<double>(height));
    FUZZ_CHECK(values.width == static_cast<double>(width));
    FUZZ_CHECK(values.length == static_cast<double>(length));
    FUZZ_CHECK(values.weight == static_cast<double>(weight));
    FUZZ_CHECK(values.code == code);
}

void Record142(FuzzedDataProvider& data) {
    const QString record = CodePageText(data, 200);
    const QString area = record.left(80);
    const QStringList pieces = area.split(u'\r');
    capture::BarcodeSlots xbar;
    try {
        xbar = capture::SplitBarcodeArea(record);
    } catch (const platform::Error&) {
        FUZZ_CHECK(pieces.size() > 5);
        return;
    }
    FUZZ_CHECK(pieces.size() <= 5);
    FUZZ_CHECK(xbar[0].isEmpty());
    for (int n = 1; n <= 5; ++n) {
        QString expected = n <= pieces.size() ? pieces[n - 1] : QString();
        expected.remove(u'\n').remove(QChar(0));
        FUZZ_CHECK(xbar[n] == expected);
    }
    QString first;
    for (int n = 1; n <= 5 && first.isEmpty(); ++n) {
        first = xbar[n];
    }
    FUZZ_CHECK(capture::BarcodeField(xbar) == first);
    FUZZ_CHECK(capture::BarcodeBoxText(xbar).split(u'\r').size() == 5);
}

// A main window that keeps what a record stores and answers.
class KeepingHost : public QuietHost {
  public:
    QString sendText, saved;
    void SetSendText(const QString& text) override { sendText = text; }
    void SaveData(double height, double width, double length, double weight, const QString& code,
                  const QString& barcode, const QString& gate) override {
        saved = QStringLiteral("%1 %2 %3 %4 %5 [%6] %7")
                    .arg(height, 0, 'f', 0)
                    .arg(width, 0, 'f', 0)
                    .arg(length, 0, 'f', 0)
                    .arg(weight, 0, 'f', 0)
                    .arg(code, barcode, gate);
    }
    QString Xsave() const override { return QStringLiteral("N"); }
};

void WholeRecord142(FuzzedDataProvider& data) {
    QStringList pieces;
    const int count = data.ConsumeIntegralInRange<int>(1, 5);
    for (int i = 0; i < count; ++i) {
        pieces << CodePageText(data, 20).remove(u'\r');
    }
    const QString area = pieces.join(u'\r').leftJustified(80, u' ', true);
    QString barcode;
    for (QString piece : area.split(u'\r')) {
        piece.remove(u'\n').remove(QChar(0));
        while (piece.startsWith(u' ')) {
            piece.remove(0, 1);
        }
        while (piece.endsWith(u' ')) {
            piece.chop(1);
        }
        if (barcode.isEmpty()) {
            barcode = piece;
        }
    }
    long long dimensions[4];
    QString record = area;
    for (long long& d : dimensions) {
        d = data.ConsumeIntegralInRange<long long>(0, 99999999999999);
        record += Digits(d, 14);
    }
    const int code = data.ConsumeIntegralInRange<int>(0, 999999);
    record += Digits(code, 6);
    FUZZ_CHECK(record.size() == capture::kScannerRecord142Length);

    KeepingHost host;
    capture::datareceived_proc_New(host, record);
    // No gate table in the program folder: every record has the default gate.
    FUZZ_CHECK(host.sendText == QStringLiteral("+%1+01").arg(code));
    FUZZ_CHECK(host.saved == QStringLiteral("%1 %2 %3 %4 %5 [%6] 01")
                                 .arg(dimensions[0])
                                 .arg(dimensions[1])
                                 .arg(dimensions[2])
                                 .arg(dimensions[3])
                                 .arg(code)
                                 .arg(barcode));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir programFolder;
    modStrings::AppPath = programFolder.path();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            Record75(data);
            break;
        case 1:
            Record142(data);
            break;
        default:
            WholeRecord142(data);
            break;
    }
    return 0;
}
