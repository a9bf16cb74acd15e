#!/usr/bin/env bash
# Builds the station, makes its program folder build/station/ ready on first use (a new
# database with a random password in an owner-only password file, and a starter settings
# file quillet.INI when there is none) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
folder="$root/build/station"
if [ ! -e "$folder/pelmora.mdb" ] && [ ! -e "$folder/pelmora.key" ]; then
  "$folder/vantrel-initdb" "$folder"
fi
if [ ! -e "$folder/quillet.INI" ]; then
  "$folder/vantrel-initdb" --starter-ini "$folder"
fi
exec "$folder/vantrel"
