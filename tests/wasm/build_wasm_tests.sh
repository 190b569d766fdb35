#!/usr/bin/env bash
# Builds the WebAssembly test programs: build_wasm_tests.sh SOURCE DIR.
set -euo pipefail
top=$1
dir=$2
# Debian's Emscripten runs its JavaScript tools with the system's Node.js
# modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${ROOMWALK_BUILD_JOBS:-3}
mkdir -p "$dir"
if ! emcmake cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DROOMWALK_SDL=OFF -DROOMWALK_PNG=OFF \
     -DROOMWALK_TEXTURES=OFF -DROOMWALK_TESTS=ON -DROOMWALK_BENCH=ON -DROOMWALK_WERROR=ON > "$dir/configure.log" 2>&1; then
  cat "$dir/configure.log" >&2
  exit 1
fi
cmake --build "$dir" --target roomwalk-wasm-pixel-paths roomwalk-drawing-timing -j "$jobs"
