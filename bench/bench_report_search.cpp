// A report search on a table of 1,000,000 rows over 100 days: a three-letter fragment over one
// day (10,000 rows), from the change of the search text to the grid bound to the result,
// against the same query on an already open connection through the SQLCipher C API.
// Run by hand: bench_report_search [repetitions]

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_report_rows.h"
#include "offscreen_windows.h"
#include "platform/sqlcipher.h"
#include "reports/report.h"
#include "reports/report_statements.h"
#include "services/app_state.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kDays = 100;
const QDate kFirstDay(2026, 1, 1);
const QDate kSearchedDay = kFirstDay.addDays(42);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The search's statement on an open connection, every column of every row read as text, as
// a bare client of the engine would.
int BareQuery(sqlite3* db, const platform::Statement& statement) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, statement.sql.toUtf8().constData(), -1, &stmt, nullptr);
    const QByteArray pattern = statement.values[0].toString().toUtf8();
    const QByteArray from = statement.values[1].toDate().toString(Qt::ISODate).toLatin1();
    const QByteArray to = statement.values[2].toDate().toString(Qt::ISODate).toLatin1();
    sqlite3_bind_text(stmt, 1, pattern.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, to.constData(), -1, SQLITE_STATIC);
    int rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            sqlite3_column_text(stmt, c);
            bytes += std::size_t(sqlite3_column_bytes(stmt, c));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return bytes ? rows : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    bench::DrawWindowsOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir folder;
    modStrings::AppPath = folder.path();
    QElapsedTimer fill;
    fill.start();
    const auto bare = bench::MakeFilledDatabase(folder.path(), kRows, kDays, kFirstDay);
    std::printf("filled %d rows over %d days in %.1f s\n", kRows, kDays, fill.elapsed() / 1000.0);

    report* window = report::Show();
    window->findChild<QDateEdit*>(QStringLiteral("dt1"))->setDate(kSearchedDay);
    window->findChild<QDateEdit*>(QStringLiteral("dt2"))->setDate(kSearchedDay);
    auto* text = window->findChild<QLineEdit*>(QStringLiteral("txt1_0"));
    auto* grid = window->findChild<QTableView*>(QStringLiteral("DataGrid1"));
    // Two fragments that every stored text holds, so that each setText is a change.
    const QString fragments[2] = {QStringLiteral("WER"), QStringLiteral("ERT")};
    const platform::Statement statement =
        reports::SearchStatement(QStringLiteral("*"), fragments[0], kSearchedDay, kSearchedDay);

    std::vector<double> windowMs;
    std::vector<double> bareMs;
    int windowRows = 0;
    int bareRows = 0;
    // Interleaved, so that both see the same page cache and machine load.
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        text->setText(fragments[i % 2]);
        windowMs.push_back(timer.nsecsElapsed() / 1e6);
        windowRows = grid->model() ? grid->model()->rowCount() : 0;

        timer.restart();
        bareRows = BareQuery(bare->handle(), statement);
        bareMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double windowMedian = Median(windowMs);
    const double bareMedian = Median(bareMs);
    std::printf("window search (change of text to grid bound): median %.2f ms, %d rows\n",
                windowMedian, windowRows);
    std::printf("bare query on an open connection:             median %.2f ms, %d rows\n",
                bareMedian, bareRows);
    std::printf("ratio window / bare: %.2f (goal at most 2)\n", windowMedian / bareMedian);
    modStrings::DbConn.reset();
    return 0;
}
