#!/usr/bin/env bash
# Builds the station and runs every test. The tests always run under a private Xvfb server,
# so that the key-typing tests never type into the desktop of whoever runs them; the
# windows themselves are tested offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A warning fails the build here, as it does in CI.
STATION_WERROR=ON bash "$root/scripts/build.sh"
cd "$root/build"
exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)"
