#!/usr/bin/env bash
# Instructions a frame of the turning view, counted by valgrind's callgrind for
# the engine and for the literal loops built at -O1 and at -O3 -march=native.
# Unlike a timing, the count does not change with the load of the machine.
#   count-instructions.sh [BUILD_DIR]   (default build-test)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-test}
command -v valgrind > /dev/null || { echo "count-instructions: valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/roomwalk-count.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One iteration of TurningAgainstLiteralBuilds under valgrind: one full turn,
# 256 frames, of each renderer.
for frame in 'RenderFrame(*' 'LiteralO1Frame(*' 'LiteralO3NativeFrame(*'; do
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect="$frame" \
    "$build/roomwalk_bench" --benchmark_filter='^TurningAgainstLiteralBuilds' > "$work/log" 2>&1
  iterations=$(awk '/^TurningAgainstLiteralBuilds/ {print $6}' "$work/log")
  total=$(awk '/Collected/ {gsub(",", "", $4); print $4}' "$work/log")
  echo "$frame: $((total / iterations / 256)) instructions a frame"
done
