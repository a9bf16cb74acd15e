#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the station need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlcipher-dev sqlcipher libssl-dev sqlite3
  libxlsxwriter-dev
  libxdo-dev libx11-dev libxtst-dev
  fonts-crosextra-carlito
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdg-utils
  python3 python3-openpyxl
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
