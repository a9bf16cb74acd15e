// The cost of one OpenConnection: the first open of a database in a process derives its key
// (PBKDF2, 64000 rounds); every further open of it takes the key kept in memory. Run by hand:
//   build/bench/bench_open_connection
// and compare OpenConnectionFirst with OpenConnectionCached (the ratio is printed as well).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/sqlcipher.h"
#include "services/app_state.h"
#include "services/database_setup.h"
#include "services/station_connection.h"
#include "services/station_files.h"

namespace {

const QString kPassword = QStringLiteral("bench-password");

// A program folder with a station database and its password file.
struct BenchFolder {
    BenchFolder() {
        modStrings::AppPath = dir.path();
        modStrings::CreateStationDatabase(dir.path(), kPassword);
    }
    QString database() const { return dir.filePath(modStrings::kDatabaseFile); }
    QTemporaryDir dir;
};

// A database keyed by SQLCipher itself with the passphrase, so no key of it is kept yet.
QString NewPassphraseDatabase(const QTemporaryDir& dir, int n) {
    const QString path = dir.filePath(QStringLiteral("fresh-%1.db").arg(n));
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* sql = sqlite3_mprintf("PRAGMA key = %Q; CREATE TABLE db (id INTEGER PRIMARY KEY);",
                                kPassword.toUtf8().constData());
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_free(sql);
    sqlite3_close(db);
    return path;
}

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

void OpenConnectionFirst(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = NewPassphraseDatabase(Folder().dir, n++);
        state.ResumeTiming();
        modStrings::OpenConnection(path);
        benchmark::DoNotOptimize(modStrings::DbConn->State());
    }
}
BENCHMARK(OpenConnectionFirst)->Unit(benchmark::kMillisecond)->Iterations(30);

void OpenConnectionCached(benchmark::State& state) {
    modStrings::OpenConnection(Folder().database());
    for (auto _ : state) {
        modStrings::OpenConnection(Folder().database());
        benchmark::DoNotOptimize(modStrings::DbConn->State());
    }
}
BENCHMARK(OpenConnectionCached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
