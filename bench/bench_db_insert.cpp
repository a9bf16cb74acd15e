// Single-row inserts into table db, each its own transaction as the station's record insert
// runs them: the station's journal settings (write-ahead log, synchronous=NORMAL) against
// SQLite's defaults (rollback journal, synchronous=FULL) in the same run. Run by hand:
//   build/bench/bench_db_insert
// items_per_second is inserts per second; the station needs 1,000 or more.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/database.h"
#include "services/database_setup.h"
#include "services/station_files.h"

namespace {

const QString kPassword = QStringLiteral("bench-password");

void Insert(benchmark::State& state, const char* journalMode, const char* synchronous) {
    QTemporaryDir dir;
    modStrings::CreateStationDatabase(dir.path(), kPassword);
    auto connection = platform::Connection::Create();
    connection->OpenDatabase(dir.filePath(modStrings::kDatabaseFile), kPassword);
    connection->Execute({QStringLiteral("PRAGMA journal_mode = %1").arg(journalMode), {}});
    connection->Execute({QStringLiteral("PRAGMA synchronous = %1").arg(synchronous), {}});
    const platform::Statement insert{
        "INSERT INTO db (TextString, pcname, pcip, h1, h2, h3, h4, h5, h6, h7, h8, h9) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"A123,B456,C789,D012", "STATION-PC", "192.168.1.20", "A123", "B456", "C789", "D012", "",
         "", "", "", ""}};
    for (auto _ : state) {
        connection->Execute(insert);
    }
    state.SetItemsProcessed(state.iterations());
}

void InsertStationSettings(benchmark::State& state) {
    Insert(state, "WAL", "NORMAL");
}
BENCHMARK(InsertStationSettings)->Unit(benchmark::kMicrosecond);

void InsertEngineDefaults(benchmark::State& state) {
    Insert(state, "DELETE", "FULL");
}
BENCHMARK(InsertEngineDefaults)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
