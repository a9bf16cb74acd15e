/*
 * Times one modStrings::StationFile call per iteration; DoNotOptimize keeps the otherwise unused
 * result from being optimised away.
 */
#include <benchmark/benchmark.h>

#include "services/station_files.h"

static void BM_StationFile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(modStrings::StationFile(QStringLiteral("aa.txt")));
    }
}
BENCHMARK(BM_StationFile);
BENCHMARK_MAIN();
