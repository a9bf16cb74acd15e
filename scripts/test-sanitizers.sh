#!/usr/bin/env bash
# Builds the station, its tools and its tests with AddressSanitizer (leak checking on) and
# UndefinedBehaviorSanitizer into build-asan/ and runs the whole test suite there, under a
# private Xvfb like scripts/test.sh. Any finding fails the run; the only leaks let through
# are the third-party ones named in scripts/lsan-suppressions.txt. The benchmarks are not
# built here (STATION_BENCH=OFF): this build never runs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"
bash "$root/scripts/install-deps.sh"

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"${STATION_JOBS:-$(nproc)}"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
  ctest --output-on-failure -j"${STATION_JOBS:-$(nproc)}"
