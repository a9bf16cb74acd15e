#include "capture/record_intake.h"

#include "capture/failure_handling.h"
#include "capture/record_text.h"
#include "platform/error.h"
#include "platform/key_syntax.h"

namespace capture {

namespace {

void TypeRecord(MainWindowHost& host, const QString& strData) {
    try {
        host.Sendkeys(platform::LiteralKeys(strData), true);
    } catch (const platform::Error& failure) {
        // A record that could not be typed goes to the error file rather than being lost.
        SkipFailure([&] {
            host.CreateTxtFile(QStringLiteral("Not typed (") + failure.description() +
                               QStringLiteral("): ") + strData);
        });
    } catch (const std::exception&) {
        // Any other failure of the typing is skipped like every step of the intake.
    }
    SkipFailure([&] { host.Sendkeys(QStringLiteral("{enter}"), true); });
}

}  // namespace

void TakeArrival(MainWindowHost& host, const QString& strData) {
    if (host.DirectIntoExcel()) {
        TypeRecord(host, strData);
        return;
    }
    const QString strClean = CleanRecord(strData);
    host.SetXfields(SplitFields(strClean, host.Xsplit()));
    SkipFailure([&] { host.CreateTxtFilenew(strData); });
    SkipFailure([&] { host.CreateTxtFilenew(strClean); });
    SkipFailure([&] { host.DisplayText(strData); });
    SkipFailure([&] { host.SaveDataDB(strClean); });
}

}  // namespace capture
