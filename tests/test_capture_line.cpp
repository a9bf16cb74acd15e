#include <gtest/gtest.h>

#include "capture/capture_line.h"
#include "platform/error.h"
#include "services/station_files.h"
#include "support/fake_clock.h"
#include "support/file_size_limit.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"

namespace {

enum Outcome { kWritten = 0, kFailed = 1 };

// Appends a capture line in a child process whose files may not grow past limit.
int AppendWithFileSizeLimit(long limit, const QString& path, const QString& text) {
    return RunWithFileSizeLimit(limit, [&] {
        try {
            capture::AppendCaptureLine(path, text);
            return kWritten;
        } catch (const platform::Error&) {
            return kFailed;
        }
    });
}

}  // namespace

TEST(AppendCaptureLine, ALineThatCannotBeWrittenWholeLeavesNoFragment) {
    const ProgramFolder folder;
    const FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
    const QByteArray before = "earlier-line\r\n";
    const QString text = QStringLiteral("R0000600,F004200,W0012500,H0003300,L0004400");
    const long lineSize = capture::CaptureLine(text, clock.Now()).size();
    const long room[] = {0, 1, lineSize / 2, lineSize / 2 + 1, lineSize - 1};
    for (const char* name : {modStrings::kCaptureFile, modStrings::kErrorFile}) {
        const QString path = modStrings::StationFile(name);
        for (const long bytes : room) {
            folder.write(name, before);
            EXPECT_EQ(AppendWithFileSizeLimit(before.size() + bytes, path, text), kFailed)
                << name << " " << bytes;
            EXPECT_EQ(folder.read(name), before) << name << " " << bytes;
            // Once there is room again the next line follows the last whole one.
            capture::AppendCaptureLine(path, "next");
            EXPECT_EQ(folder.read(name),
                      before + capture::CaptureLine("next", clock.Now()).toLatin1())
                << name << " " << bytes;
        }
        folder.write(name, before);
        EXPECT_EQ(AppendWithFileSizeLimit(before.size() + lineSize, path, text), kWritten) << name;
        EXPECT_EQ(folder.read(name), before + capture::CaptureLine(text, clock.Now()).toLatin1());
    }
}
