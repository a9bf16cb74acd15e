// The process's peak memory while a report window's grid holds a result of 100,000 rows of
// every column of table db. Run by hand: bench_report_grid_memory

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_report_rows.h"
#include "offscreen_windows.h"
#include "reports/report.h"
#include "services/app_state.h"

namespace {

constexpr int kRows = 100000;
const QDate kDay(2026, 3, 1);

// A field of /proc/self/status in megabytes: VmHWM is the peak resident set, VmRSS the
// current one.
double StatusMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray key = QByteArray(field) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    bench::DrawWindowsOffscreenUnlessTold();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    modStrings::AppPath = folder.path();
    // Filled and let go before measuring: only the window's connection stays.
    bench::MakeFilledDatabase(folder.path(), kRows, 1, kDay).reset();

    report* window = report::Show();
    window->findChild<QDateEdit*>(QStringLiteral("dt1"))->setDate(kDay);
    window->findChild<QDateEdit*>(QStringLiteral("dt2"))->setDate(kDay);
    QApplication::processEvents();
    const double before = StatusMegabytes("VmRSS");
    window->findChild<QPushButton*>(QStringLiteral("cmdConnect"))->click();
    while (window->SearchRunning()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // The grid paints what it holds, as on the operator's screen.
    window->grab();
    const auto* model = window->findChild<QTableView*>(QStringLiteral("DataGrid1"))->model();
    std::printf("rows held by the grid: %d, columns %d\n", model ? model->rowCount() : 0,
                model ? model->columnCount() : 0);
    std::printf("resident before the search: %.1f MB\n", before);
    std::printf("resident with the result:   %.1f MB\n", StatusMegabytes("VmRSS"));
    std::printf("peak resident (VmHWM):      %.1f MB (goal below 150 MB)\n",
                StatusMegabytes("VmHWM"));
    modStrings::DbConn.reset();
    return 0;
}
