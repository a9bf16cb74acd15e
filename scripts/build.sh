#!/usr/bin/env bash
# Installs what the build needs, then configures and builds everything into build/.
# STATION_WERROR=ON makes every compiler warning an error (the tests build so).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTATION_WERROR="${STATION_WERROR:-OFF}" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
