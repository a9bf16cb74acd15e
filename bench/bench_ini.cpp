// Reading one key from the station's small configuration file against reading one barcode
// from a large gate table, as the scanner parsers do once per record; and one key write.
// Every call reads (and a write replaces) the whole file. Run by hand:
//   build/bench/bench_ini
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "services/ini.h"

namespace {

QString MakeFile(const QTemporaryDir& dir, const QString& name, int keys) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("; made by the benchmark\r\n[Other]\r\nx=1\r\n[BARCODE]\r\n");
    for (int i = 0; i < keys; ++i) {
        file.write(QByteArray::number(100000 + i) + "=" + QByteArray::number(i % 100) + "\r\n");
    }
    return path;
}

void ReadLastKey(benchmark::State& state) {
    const QTemporaryDir dir;
    const int keys = int(state.range(0));
    const QString path = MakeFile(dir, "table.INI", keys);
    const QString last = QString::number(100000 + keys - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(modStrings::ReadIni(path, "BARCODE", last));
    }
}
BENCHMARK(ReadLastKey)->Arg(15)->Arg(10000);

void WriteKey(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = MakeFile(dir, "quillet.INI", int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        modStrings::WriteIni(path, "BARCODE", "100000", QString::number(n++ % 100));
    }
}
BENCHMARK(WriteKey)->Arg(15);

}  // namespace

BENCHMARK_MAIN();
