#!/usr/bin/env bash
# Sets up, then builds and runs the whole test suite, with warnings as errors:
# with GCC as released (and the Debian package made from that build), with
# GCC under AddressSanitizer and UndefinedBehaviorSanitizer, without SDL2 and
# libpng, with Clang (which also runs the script reader under libFuzzer), and
# as an aarch64 build under qemu compared byte for byte with this host.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# The window and browser tests drive a real X server and a real browser,
# which a busy machine can keep waiting past a test's patience: a test that
# fails is run again, up to three times in all. A fault that shows every time
# still fails the suite.
suite() { ctest --test-dir "$1" --output-on-failure -j "$jobs" --repeat until-pass:3; }

"$top/scripts/build.sh" "$top/build-test" -DCMAKE_BUILD_TYPE=Release -DROOMWALK_WERROR=ON \
  -DCMAKE_INSTALL_PREFIX=/usr
suite "$top/build-test"

# The Debian package of that build, and what a user gets from it.
rm -f "$top"/build-test/roomwalk_*.deb
(cd "$top/build-test" && cpack -G DEB > cpack.log) || { cat "$top/build-test/cpack.log"; exit 1; }
"$top/scripts/check-package.sh" "$top"/build-test/roomwalk_*.deb

"$top/scripts/build.sh" "$top/build-sanitize" -DROOMWALK_SANITIZE=ON -DROOMWALK_WERROR=ON
suite "$top/build-sanitize"

# The headless program alone, as a small host builds it: no SDL2, no libpng.
"$top/scripts/build.sh" "$top/build-minimal" -DROOMWALK_SDL=OFF -DROOMWALK_PNG=OFF -DROOMWALK_BENCH=OFF \
  -DROOMWALK_WERROR=ON
suite "$top/build-minimal"

# The whole suite built with Clang; with it, libFuzzer runs the script reader
# for a few seconds (the suite's seeded mutation test covers it everywhere).
"$top/scripts/build.sh" "$top/build-clang" -DCMAKE_CXX_COMPILER=clang++ \
  -DROOMWALK_BENCH=OFF -DROOMWALK_WERROR=ON
suite "$top/build-clang"

# The same suite on aarch64 under qemu, and the same bytes as on this host:
# the recorded walks' frames and status lines, the data files and SHADES.DAT.
# It needs the cross compiler, qemu and the arm64 libraries, which
# scripts/setup.sh installs when run as root.
if [ "$(uname -m)" = x86_64 ] && command -v aarch64-linux-gnu-g++ > /dev/null &&
   command -v qemu-aarch64 > /dev/null && [ -e /usr/lib/aarch64-linux-gnu/libpng.so ] &&
   [ -e /usr/lib/aarch64-linux-gnu/cmake/GTest/GTestConfig.cmake ]; then
  "$top/scripts/build.sh" "$top/build-aarch64" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/aarch64-linux-gnu.cmake" \
    -DROOMWALK_SDL=OFF -DROOMWALK_TEXTURES=OFF -DROOMWALK_BENCH=OFF
  suite "$top/build-aarch64"
  "$top/scripts/compare-hosts.sh" "$top/build-test" "$top/build-aarch64"
else
  echo "aarch64 build and tests: skipped (they need g++-aarch64-linux-gnu, qemu-user," \
       "libpng-dev:arm64 and libgtest-dev:arm64, which scripts/setup.sh installs as root)"
fi
