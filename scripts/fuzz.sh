#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ into build-fuzz/ (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one briefly: a fixed seed and a fixed number of
# inputs, so that a run can be repeated. A broken property or a sanitizer finding fails the
# run and leaves the input in build-fuzz/findings/.
#   FUZZ_RUNS=N     inputs per target (default 50000)
#   FUZZ_SECONDS=N  run each target for N seconds instead, with a random seed
#   bash scripts/fuzz.sh [TARGET...]   only these targets (fuzz_profile, fuzz_like, ...)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
bash "$root/scripts/install-deps.sh"

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target fuzzers -j"${STATION_JOBS:-$(nproc)}"

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

if [ -n "${FUZZ_SECONDS:-}" ]; then
  budget=(-max_total_time="$FUZZ_SECONDS")
else
  budget=(-seed=1 -runs="${FUZZ_RUNS:-50000}")
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do [ -f "$t" ] && [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
mkdir -p "$build/findings"
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name"
  log="$build/findings/$name.log"
  if ! "$build/fuzz/$name" "${budget[@]}" -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$name: the input that broke it is in $build/findings/"
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | tr '\n' ' '
  echo
done
