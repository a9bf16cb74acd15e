#!/usr/bin/env bash
# Checks the formatting of every C++ file, then builds the station and runs every test. The
# tests always run under a private Xvfb server, so that the key-typing tests never type into
# the desktop of whoever runs them; the windows themselves are tested offscreen. Then the
# whole suite runs again in a sanitizer build, the tests of the threaded code in a
# ThreadSanitizer build, and every fuzz target runs briefly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# clang-format comes with the packages; a file off the project's format fails the run
# before anything is built.
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/check-format.sh"
# A warning fails the build here, as it does in CI.
STATION_WERROR=ON bash "$root/scripts/build.sh"
cd "$root/build"
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)"
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, the tests of the
# report search's threads under ThreadSanitizer, then a short run of every fuzz target.
bash "$root/scripts/test-sanitizers.sh"
bash "$root/scripts/test-threads.sh"
bash "$root/scripts/fuzz.sh"
