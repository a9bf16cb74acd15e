#!/usr/bin/env bash
# Builds the tests of the code that runs on more than one thread with ThreadSanitizer (clang)
# into build-tsan/ and runs them there: a report window's search reads its rows on a thread
# of its own, on a connection of its own, and the window's thread interrupts it. Any report
# fails the run; the only ones let through are those named, with the reason, in
# scripts/tsan-suppressions.txt.
#
# Only these tests are built, not the whole tree. A test that starts another process (a tool,
# the typing target, sqlcipher, python through QProcess) cannot run in this build: clang 14's
# ThreadSanitizer aborts the test at the fork ("CHECK failed" in ForkAfter). None of the tests
# below starts one; a test added here must not either.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"
bash "$root/scripts/install-deps.sh"

# The search threads (latest search, report search), the engine's interrupt from another
# thread, and the report windows that drive them.
tests=(test_latest_search test_report_search test_database_interrupt test_report_windows)

flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" >/dev/null
cmake --build "$build" --target "${tests[@]}" -j"${STATION_JOBS:-$(nproc)}"

# Debian's Qt, SQLCipher and the other system libraries are not instrumented: their own
# accesses are not checked (ignore_noninstrumented_modules), and their locks are invisible to
# the sanitizer. halt_on_error stops a test at its first report with a failing exit code.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1"
export TSAN_OPTIONS="$TSAN_OPTIONS:suppressions=$root/scripts/tsan-suppressions.txt"
cd "$build"
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
ctest --output-on-failure --no-tests=error -j"${STATION_JOBS:-$(nproc)}" -R "$pattern"
