#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: as released, under
# AddressSanitizer and UndefinedBehaviorSanitizer, without SDL2 and libpng,
# and as an aarch64 build under qemu compared byte for byte with this host.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)

"$top/scripts/build.sh" "$top/build-test"
ctest --test-dir "$top/build-test" --output-on-failure -j "$jobs"

"$top/scripts/build.sh" "$top/build-sanitize" -DROOMWALK_SANITIZE=ON
ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs"

# The headless program alone, as a small host builds it: no SDL2, no libpng.
"$top/scripts/build.sh" "$top/build-minimal" -DROOMWALK_SDL=OFF -DROOMWALK_PNG=OFF -DROOMWALK_BENCH=OFF
ctest --test-dir "$top/build-minimal" --output-on-failure -j "$jobs"

# The script reader under libFuzzer for a few seconds, where Debian's clang is
# installed (the suite's seeded mutation test covers it everywhere else).
if command -v clang++ > /dev/null 2>&1; then
  CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DROOMWALK_SDL=OFF -DROOMWALK_PNG=OFF -DROOMWALK_BENCH=OFF > /dev/null
  cmake --build "$top/build-fuzz" --target roomwalk_script_fuzzer -j "$jobs"
  ctest --test-dir "$top/build-fuzz" -R ScriptFuzzer --output-on-failure
fi

# The same suite on aarch64 under qemu, and the same bytes as on this host:
# the recorded walks' frames and status lines, the data files and SHADES.DAT.
# It needs the cross compiler, qemu and the arm64 libraries, which
# scripts/setup.sh installs when run as root.
if [ "$(uname -m)" = x86_64 ] && command -v aarch64-linux-gnu-g++ > /dev/null &&
   command -v qemu-aarch64 > /dev/null && [ -e /usr/lib/aarch64-linux-gnu/libpng.so ] &&
   [ -e /usr/lib/aarch64-linux-gnu/cmake/GTest/GTestConfig.cmake ]; then
  "$top/scripts/build.sh" "$top/build-aarch64" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/aarch64-linux-gnu.cmake" \
    -DROOMWALK_SDL=OFF -DROOMWALK_TEXTURES=OFF -DROOMWALK_BENCH=OFF
  ctest --test-dir "$top/build-aarch64" --output-on-failure -j "$jobs"
  "$top/scripts/compare-hosts.sh" "$top/build-test" "$top/build-aarch64"
else
  echo "aarch64 build and tests: skipped (they need g++-aarch64-linux-gnu, qemu-user," \
       "libpng-dev:arm64 and libgtest-dev:arm64, which scripts/setup.sh installs as root)"
fi
