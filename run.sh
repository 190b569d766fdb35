#!/usr/bin/env bash
# Sets up, builds, makes the data files in run/ when missing, and starts
# roomwalk there. Arguments go to roomwalk (try --help).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$top/build" -DROOMWALK_TESTS=OFF -DROOMWALK_BENCH=OFF
mkdir -p "$top/run"
cd "$top/run"
if [ ! -f MYWALLS.DAT ] || [ ! -f GAMEPAL.DAT ]; then
  "$top/build/roomwalk-makedata" .
fi
exec "$top/build/roomwalk" "$@"
