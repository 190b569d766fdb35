#!/usr/bin/env bash
# Builds the web page: build-web.sh [OUTDIR] (default build-web/site).
# OUTDIR gets index.html, the page's script and style, the engine as
# roomwalk.js plus roomwalk.wasm, the texture sets in textures/NAME/ and the
# levels.
# ROOMWALK_MAKEDATA may name an already built native roomwalk-makedata, and
# ROOMWALK_COURTYARD an already packed courtyard set (a folder);
# ROOMWALK_WEB_BUILD the folder for the build's own files (default build-web);
# ROOMWALK_BUILD_JOBS the number of compile jobs, as for scripts/build.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build-web/site}
work=${ROOMWALK_WEB_BUILD:-$top/build-web}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
jobs=${ROOMWALK_BUILD_JOBS:-$jobs}

if ! command -v emcmake > /dev/null || ! command -v em++ > /dev/null; then
  echo "build-web.sh: Emscripten (emcmake, em++) is not installed; scripts/setup.sh installs it" >&2
  exit 1
fi
# Debian's Emscripten runs its JavaScript tools with the system's Node.js
# modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The data files come from the native generator, so that the page reads the
# very bytes that the native program reads.
makedata=${ROOMWALK_MAKEDATA:-}
courtyard=${ROOMWALK_COURTYARD:-}
if [ -z "$makedata" ] || [ -z "$courtyard" ]; then
  cmake -S "$top" -B "$work/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROOMWALK_SDL=OFF \
    -DROOMWALK_TESTS=OFF -DROOMWALK_BENCH=OFF > /dev/null
  cmake --build "$work/native" --target roomwalk-makedata courtyard-data -j "$jobs" > /dev/null
  makedata=${makedata:-$work/native/roomwalk-makedata}
  courtyard=${courtyard:-$work/native/courtyard}
fi
# The native program builds the shade table that the page reads: building it
# in the page took half of the time to the first frame. ROOMWALK_NATIVE may
# name it; else the one beside the generator, else it is built.
native=${ROOMWALK_NATIVE:-$(dirname "$makedata")/roomwalk}
if [ ! -x "$native" ]; then
  cmake -S "$top" -B "$work/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROOMWALK_SDL=OFF \
    -DROOMWALK_TESTS=OFF -DROOMWALK_BENCH=OFF > /dev/null
  cmake --build "$work/native" --target roomwalk -j "$jobs" > /dev/null
  native=$work/native/roomwalk
fi

mkdir -p "$work"
if ! emcmake cmake -S "$top" -B "$work/wasm" -DCMAKE_BUILD_TYPE=Release -DROOMWALK_SDL=OFF \
     -DROOMWALK_TESTS=OFF -DROOMWALK_BENCH=OFF > "$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  exit 1
fi
cmake --build "$work/wasm" --target roomwalk-web -j "$jobs" > /dev/null

rm -rf "$out/textures"
mkdir -p "$out/textures/classic" "$out/textures/keep" "$out/textures/courtyard" "$out/levels"
cp "$work/wasm/roomwalk.js" "$work/wasm/roomwalk.wasm" "$out/"
cp "$top"/src/hosts/web/page/* "$out/"
# The texture sets, each with the shade table that the native program
# builds for it: building it in the page took half of the time to the first
# frame.
"$makedata" "$out/textures/classic" > /dev/null
"$makedata" --keep "$out/textures/keep" > /dev/null
cp "$courtyard/MYWALLS.DAT" "$courtyard/GAMEPAL.DAT" "$out/textures/courtyard/"
"$makedata" --sounds "$out/textures/courtyard" > /dev/null
printf 'classic\ncourtyard\nkeep\n' > "$out/textures/names.txt"
for set in classic courtyard keep; do
  "$native" --headless --data "$out/textures/$set" --frames 1 > /dev/null  # writes SHADES.DAT
  [ -s "$out/textures/$set/SHADES.DAT" ] || { echo "build-web.sh: $native wrote no SHADES.DAT in $set" >&2; exit 1; }
done
# The levels, and their names for the page's level menu.
: > "$out/levels/names.txt"
for level in "$top"/levels/*.level; do
  [ -f "$level" ] || continue
  cp "$level" "$out/levels/"
  basename "$level" .level >> "$out/levels/names.txt"
done
echo "roomwalk web page built in $out"
