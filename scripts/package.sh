#!/usr/bin/env bash
# Builds roomwalk's Debian package as a packager would, into OUTDIR:
#   package.sh OUTDIR
# A release build of its own in OUTDIR/build, with Debian's build flags (those
# of dpkg-buildflags with every hardening feature, the preprocessor's
# included), no tests and no benchmarks; installed under /usr, stripped as
# Debian strips, and packed by CPack with the dependencies that
# dpkg-shlibdeps finds. Prints the package's path.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: scripts/package.sh OUTDIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
jobs=${ROOMWALK_BUILD_JOBS:-$jobs}

# From the top of the tree, so that the debugging paths that the flags map
# are the tree's own.
flags=$(cd "$top" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)
eval "$flags"
build=$out/build
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DROOMWALK_TESTS=OFF -DROOMWALK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" > "$out/configure.log" ||
  { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" > "$out/build.log" || { tail -n 50 "$out/build.log" >&2; exit 1; }
rm -f "$out"/roomwalk_*.deb
(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/roomwalk_*.deb
