#!/usr/bin/env bash
# Checks that every C++ file of the project (src, tests, tools, fuzz, bench) is formatted as
# .clang-format says, and names each one that is not. Another clang-format release lays out
# some code differently, so the check insists on the one Debian 12 ships (clang-format 14,
# installed by scripts/install-deps.sh); with any other it would fail files that are fine.
#   clang-format -i FILE...   formats files in place
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

version=$(clang-format --version)
if [[ "$version" != *"clang-format version 14."* ]]; then
  echo "check-format: needs clang-format 14 (Debian 12's), found: $version" >&2
  exit 1
fi

folders=(src tests tools fuzz bench)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
else
  mapfile -t files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ files found" >&2
  exit 1
fi

if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above are not formatted; run clang-format -i on them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
