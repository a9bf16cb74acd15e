// The report search on a table of 1,000,000 rows over 100 days, searched over the whole range
// with a fragment that every stored text holds, so that every row comes back:
//  (a) the longest time the window's event loop is blocked while a search runs and a further
//      keystroke arrives (goal below 100 ms), next to the time of the whole search;
//  (b) the search from the change of the search text to the grid bound to its result, against
//      the same query on an already open connection with the engine's own LIKE (goal at most
//      1.5 times).
// Both are measured in one run, interleaved, so that they see the same page cache and load.
// Run by hand: bench_report_search [repetitions]

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_report_rows.h"
#include "offscreen_windows.h"
#include "platform/sqlcipher.h"
#include "reports/report.h"
#include "reports/report_statements.h"
#include "services/app_state.h"
#include "services/database_password.h"
#include "services/station_files.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kDays = 100;
const QDate kFirstDay(2026, 1, 1);
const QDate kLastDay = kFirstDay.addDays(kDays - 1);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A connection of the bare engine: keyed with the password as SQLCipher's passphrase, and
// with the engine's own LIKE (ASCII letters folded only).
sqlite3* OpenBare(const QString& folder) {
    sqlite3* db = nullptr;
    const QString path = folder + QStringLiteral("/") + modStrings::kDatabaseFile;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char* key = sqlite3_mprintf("PRAGMA key = %Q;",
                                modStrings::ReadDatabasePasswordIn(folder).toUtf8().constData());
    sqlite3_exec(db, key, nullptr, nullptr, nullptr);
    sqlite3_free(key);
    return db;
}

// The search's statement on an open connection, every column of every row read as text, as
// a bare client of the engine would.
int BareQuery(sqlite3* db, const platform::Statement& statement) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, statement.sql.toUtf8().constData(), -1, &stmt, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "bare query refused: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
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

// Runs the event loop until the grid shows a model other than `previous`.
void WaitForGrid(QTableView* grid, const QAbstractItemModel* previous) {
    while (grid->model() == previous) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

void TypeKey(QLineEdit* text, QChar key) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(text, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(text, &release);
}

// The event loop's heartbeat: the longest time between two of its turns while it beats.
class Heartbeat {
  public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longestMs_ = std::max(longestMs_, sinceLast_.nsecsElapsed() / 1e6);
            sinceLast_.restart();
        });
    }
    void Start() {
        longestMs_ = 0;
        sinceLast_.start();
        timer_.start();
    }
    double Stop() {
        timer_.stop();
        return std::max(longestMs_, sinceLast_.nsecsElapsed() / 1e6);
    }

  private:
    QTimer timer_;
    QElapsedTimer sinceLast_;
    double longestMs_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    bench::DrawWindowsOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    modStrings::AppPath = folder.path();
    QElapsedTimer fill;
    fill.start();
    bench::MakeFilledDatabase(folder.path(), kRows, kDays, kFirstDay).reset();
    std::printf("filled %d rows over %d days in %.1f s\n", kRows, kDays, fill.elapsed() / 1000.0);
    sqlite3* bare = OpenBare(folder.path());

    report* window = report::Show();
    window->findChild<QDateEdit*>(QStringLiteral("dt1"))->setDate(kFirstDay);
    window->findChild<QDateEdit*>(QStringLiteral("dt2"))->setDate(kLastDay);
    auto* text = window->findChild<QLineEdit*>(QStringLiteral("txt1_0"));
    auto* grid = window->findChild<QTableView*>(QStringLiteral("DataGrid1"));
    // Fragments of the letters that every stored text holds, so that each is a change of the
    // text and every row of the range matches.
    const QString fragments[2] = {QStringLiteral("WER"), QStringLiteral("ERT")};
    const QChar nextKeys[2] = {u'T', u'Y'};
    const platform::Statement statement =
        reports::SearchStatement(QStringLiteral("*"), fragments[0], kFirstDay, kLastDay);

    std::vector<double> windowMs;
    std::vector<double> bareMs;
    std::vector<double> blockedMs;
    std::vector<double> typedMs;
    int windowRows = 0;
    int bareRows = 0;
    Heartbeat heartbeat;
    for (int i = 0; i < repetitions; ++i) {
        // (b) one change of the text, until the grid shows its result.
        QElapsedTimer timer;
        timer.start();
        const QAbstractItemModel* before = grid->model();
        text->setText(fragments[i % 2]);
        WaitForGrid(grid, before);
        windowMs.push_back(timer.nsecsElapsed() / 1e6);
        windowRows = grid->model()->rowCount();

        timer.restart();
        bareRows = BareQuery(bare, statement);
        bareMs.push_back(timer.nsecsElapsed() / 1e6);

        // (a) a change of the text, and 30 ms later, while its search runs, one more key.
        const QAbstractItemModel* beforeKey = nullptr;
        bool typed = false;
        heartbeat.Start();
        timer.restart();
        QTimer::singleShot(0, text, [&] { text->setText(fragments[(i + 1) % 2]); });
        QTimer::singleShot(30, text, [&] {
            beforeKey = grid->model();
            TypeKey(text, nextKeys[(i + 1) % 2]);
            typed = true;
        });
        while (!typed) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        WaitForGrid(grid, beforeKey);
        typedMs.push_back(timer.nsecsElapsed() / 1e6);
        blockedMs.push_back(heartbeat.Stop());
        if (grid->model()->rowCount() != kRows) {
            std::fprintf(stderr, "the typed search showed %d rows\n", grid->model()->rowCount());
        }
    }
    const double windowMedian = Median(windowMs);
    const double bareMedian = Median(bareMs);
    const double blockedLongest = *std::max_element(blockedMs.begin(), blockedMs.end());
    const double typedMedian = Median(typedMs);
    std::printf(
        "(a) longest block of the event loop while searching and a key arrives: %.1f ms "
        "(goal below 100 ms)\n",
        blockedLongest);
    std::printf(
        "    text change, key 30 ms later, grid bound with the key's result: median "
        "%.1f ms; longest block / that: %.2f\n",
        typedMedian, blockedLongest / typedMedian);
    std::printf("(b) window search (change of text to grid bound): median %.1f ms, %d rows\n",
                windowMedian, windowRows);
    std::printf("    same query, open connection, engine's LIKE:  median %.1f ms, %d rows\n",
                bareMedian, bareRows);
    std::printf("    ratio window / bare: %.2f (goal at most 1.5)\n", windowMedian / bareMedian);
    sqlite3_close(bare);
    modStrings::DbConn.reset();
    return 0;
}
