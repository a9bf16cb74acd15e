// Records per second through the whole storing path of one arrival (clean, split, two
// capture lines, the output pane, the insert into a real SQLCipher database) against a bare
// loop that only appends the same two lines and runs the same insert through the same
// library. Also the time of one OpenConnection.
//
// Run by hand: build-*/bench/bench_intake

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "capture/capture_line.h"
#include "capture/frmCLientMain.h"
#include "capture/record_insert_statement.h"
#include "capture/record_text.h"
#include "offscreen_windows.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/socket.h"
#include "services/app_state.h"
#include "services/database_setup.h"
#include "services/ini.h"
#include "services/station_connection.h"
#include "services/station_files.h"

namespace {

constexpr int kRecords = 2000;
constexpr int kRounds = 3;

QString Record(int i) {
    return QStringLiteral("A%1, B2 ,C3,D4 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n").arg(i);
}

double RecordsPerSecond(qint64 nanoseconds) {
    return kRecords * 1e9 / nanoseconds;
}

qint64 OursNanoseconds(frmCLientMain& window, int round) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRecords; ++i) {
        window.TakeArrival(Record(round * kRecords + i));
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed();
}

void AppendLine(const QString& path, const QString& text) {
    QFile file(path);
    file.open(QIODevice::Append);
    file.write(platform::ToCodePage(capture::CaptureLine(text, platform::clock().Now())));
}

// readAddress: read the PC's name and address for every insert, as the station does, or
// once before the loop.
qint64 BareNanoseconds(platform::Connection& connection, const QString& path, int round,
                       bool readAddress) {
    QString pcName = platform::Winsock::LocalHostName();
    QString pcIp = platform::Winsock::LocalIP();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRecords; ++i) {
        if (readAddress) {
            pcName = platform::Winsock::LocalHostName();
            pcIp = platform::Winsock::LocalIP();
        }
        const QString raw = Record(round * kRecords + i);
        const QString clean = capture::CleanRecord(raw);
        AppendLine(path, raw);
        AppendLine(path, clean);
        connection.Execute(*capture::RecordInsertStatement(
            clean, capture::SplitFields(clean, QStringLiteral(",")), 3, pcName, pcIp));
    }
    return timer.nsecsElapsed();
}

}  // namespace

int main(int argc, char* argv[]) {
    bench::DrawWindowsOffscreenUnlessTold();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString password = modStrings::GenerateDatabasePassword();
    modStrings::CreateStationDatabase(folder.path(), password);
    modStrings::AppPath = folder.path();
    const QString ini = modStrings::StationFile(QString::fromLatin1(modStrings::kIniFile));
    modStrings::WriteIni(ini, QStringLiteral("Param"), QStringLiteral("datasplit"),
                         QStringLiteral(","));
    modStrings::WriteIni(ini, QStringLiteral("Param"), QStringLiteral("datacol"),
                         QStringLiteral("3"));
    const QString database =
        modStrings::StationFile(QString::fromLatin1(modStrings::kDatabaseFile));

    QElapsedTimer open;
    open.start();
    modStrings::OpenConnection(database);
    const double openMs = open.nsecsElapsed() / 1e6;

    frmCLientMain window(folder.path());
    window.Form_Load();
    window.show();
    auto bare = platform::Connection::Create();
    bare->OpenDatabase(database, password);
    const QString barePath = folder.filePath(QStringLiteral("bare.txt"));

    // Alternating rounds, the best of each: the two sides meet the same disk and cache.
    qint64 ours = 0;
    qint64 loop = 0;
    qint64 loopReading = 0;
    for (int round = 0; round < kRounds; ++round) {
        const qint64 o = OursNanoseconds(window, round);
        const qint64 b = BareNanoseconds(*bare, barePath, round, false);
        const qint64 r = BareNanoseconds(*bare, barePath, round, true);
        ours = round == 0 ? o : std::min(ours, o);
        loop = round == 0 ? b : std::min(loop, b);
        loopReading = round == 0 ? r : std::min(loopReading, r);
    }
    std::printf("OpenConnection: %.1f ms\n", openMs);
    std::printf("storing path: %.0f records/s\n", RecordsPerSecond(ours));
    std::printf("bare loop, address read once: %.0f records/s; ratio %.2f\n",
                RecordsPerSecond(loop), static_cast<double>(loop) / static_cast<double>(ours));
    std::printf("bare loop, address read per insert: %.0f records/s; ratio %.2f\n",
                RecordsPerSecond(loopReading),
                static_cast<double>(loopReading) / static_cast<double>(ours));
    return 0;
}
