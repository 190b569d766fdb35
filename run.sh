#!/usr/bin/env bash
# Sets up, builds, makes the data files in run/ when missing, and starts
# roomwalk there. Arguments go to roomwalk (try --help). The build's output is
# shown only when the build fails.
# ./run.sh --web builds the web page instead and serves it on
# http://127.0.0.1:8035/ until Ctrl+C.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
if [ "${1:-}" = "--web" ]; then
  "$top/scripts/build-web.sh" "$top/build-web/site"
  echo "roomwalk is served on http://127.0.0.1:8035/, its level editor on http://127.0.0.1:8035/edit.html (Ctrl+C stops it)"
  exec python3 -m http.server 8035 --bind 127.0.0.1 --directory "$top/build-web/site"
fi
mkdir -p "$top/build"
if ! "$top/scripts/build.sh" "$top/build" -DROOMWALK_TESTS=OFF -DROOMWALK_BENCH=OFF \
    > "$top/build/build.log" 2>&1; then
  cat "$top/build/build.log" >&2
  echo "run.sh: the build failed (its output is above and in build/build.log)" >&2
  exit 1
fi
mkdir -p "$top/run"
cd "$top/run"
if [ ! -f MYWALLS.DAT ] || [ ! -f GAMEPAL.DAT ]; then
  "$top/build/roomwalk-makedata" .
fi
exec "$top/build/roomwalk" "$@"
