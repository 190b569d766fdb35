#!/usr/bin/env bash
# Sets up everything the tests need (scripts/setup.sh test: the browser, Xvfb,
# lint, the cross build and its arm64 architecture), then builds and runs the
# whole test suite, with warnings as errors: with GCC as released (and the
# Debian package, built as a packager builds it, by scripts/package.sh), with
# GCC under AddressSanitizer and UndefinedBehaviorSanitizer, without SDL2 and
# libpng, with Clang (which also runs the script and level readers under
# libFuzzer), and as an aarch64 build under qemu compared byte for byte with
# this host. The five builds run side by side; each one's compiler and test
# output goes to DIR/suite.log, shown only when that build fails. A test that
# fails once is a failure: nothing is run again.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
began=$SECONDS
"$top/scripts/setup.sh" test
cores=$(nproc 2>/dev/null || echo 2)
# The builds share the cores; each compiles and tests with a third of them,
# which keeps every core busy while the slower builds catch up.
jobs=$(( (cores + 2) / 3 ))
[ "$jobs" -lt 2 ] && jobs=2

aarch64=no
if [ "$(uname -m)" = x86_64 ] && command -v aarch64-linux-gnu-g++ > /dev/null &&
   command -v qemu-aarch64 > /dev/null && [ -e /usr/lib/aarch64-linux-gnu/libpng.so ] &&
   [ -e /usr/lib/aarch64-linux-gnu/cmake/GTest/GTestConfig.cmake ]; then
  aarch64=yes
fi

# build NAME [cmake options...]: configures, builds and tests build-NAME,
# then writes its summary to build-NAME/summary: passed failed skipped
# seconds, and "ok" or what failed.
build() {
  local name=$1 dir=$top/build-$1
  shift
  mkdir -p "$dir"
  local log=$dir/suite.log started=$SECONDS verdict=ok
  rm -f "$dir/summary" "$dir/results.xml"
  {
    ROOMWALK_BUILD_JOBS=$jobs "$top/scripts/build.sh" "$dir" "$@" || verdict="the build failed"
    if [ "$verdict" = ok ]; then
      ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit "$dir/results.xml" ||
        verdict="tests failed"
    fi
    if [ "$verdict" = ok ] && [ "$name" = test ] && ! package "$dir"; then
      verdict="the package checks failed"
    fi
  } > "$log" 2>&1
  local counts="0 0 0"
  if [ -f "$dir/results.xml" ]; then
    counts=$(python3 - "$dir/results.xml" <<'EOF'
import sys, xml.etree.ElementTree as tree
suite = tree.parse(sys.argv[1]).getroot()
cases = suite.findall('.//testcase')
failed = sum(1 for c in cases if c.get('status') == 'fail' or c.find('failure') is not None)
skipped = sum(1 for c in cases if c.get('status') in ('notrun', 'disabled') or c.find('skipped') is not None)
print(len(cases) - failed - skipped, failed, skipped)
EOF
) || counts="0 0 0"
  fi
  echo "$counts $(( SECONDS - started )) $verdict" > "$dir/summary"
}

# The Debian package, built as a packager builds it, and what a user gets
# from it.
package() {
  local deb
  deb=$(ROOMWALK_BUILD_JOBS=$jobs "$top/scripts/package.sh" "$1/package") &&
    "$top/scripts/check-package.sh" "$deb"
}

build test -DCMAKE_BUILD_TYPE=Release -DROOMWALK_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr &
build sanitize -DROOMWALK_SANITIZE=ON -DROOMWALK_WERROR=ON &
# The headless program alone, as a small host builds it: no SDL2, no libpng.
build minimal -DROOMWALK_SDL=OFF -DROOMWALK_PNG=OFF -DROOMWALK_BENCH=OFF -DROOMWALK_WERROR=ON &
build clang -DCMAKE_CXX_COMPILER=clang++ -DROOMWALK_BENCH=OFF -DROOMWALK_WERROR=ON &
# The same suite on aarch64 under qemu; the cross compiler, qemu and the
# arm64 libraries come from the test setup (scripts/setup.sh test) when it
# runs as root.
if [ "$aarch64" = yes ]; then
  build aarch64 -DCMAKE_TOOLCHAIN_FILE="$top/cmake/aarch64-linux-gnu.cmake" \
    -DROOMWALK_SDL=OFF -DROOMWALK_TEXTURES=OFF -DROOMWALK_BENCH=OFF \
    -DROOMWALK_THREADS=OFF &  # qemu-user hangs when a dynamic program starts a second thread
fi
wait

# The same bytes on both hosts: the recorded walks' frames and status lines,
# the data files and SHADES.DAT.
compared=skipped
if [ "$aarch64" = yes ]; then
  compared=failed
  if [ "$(cut -d' ' -f5- "$top/build-test/summary")" = ok ] &&
     [ "$(cut -d' ' -f5- "$top/build-aarch64/summary")" = ok ] &&
     "$top/scripts/compare-hosts.sh" "$top/build-test" "$top/build-aarch64" \
       > "$top/build-aarch64/compare.log" 2>&1; then
    compared=same
  fi
fi

status=0
builds=(test sanitize minimal clang)
[ "$aarch64" = yes ] && builds+=(aarch64)
for name in "${builds[@]}"; do
  read -r passed failed skipped seconds verdict < "$top/build-$name/summary"
  if [ "$verdict" != ok ]; then
    status=1
    echo "=== build-$name: $verdict; the end of build-$name/suite.log:"
    tail -n 150 "$top/build-$name/suite.log"
  fi
done
if [ "$compared" = failed ]; then
  status=1
  echo "=== the aarch64 build and this host differ (or a build failed):"
  [ -f "$top/build-aarch64/compare.log" ] && tail -n 50 "$top/build-aarch64/compare.log"
fi

echo
for name in "${builds[@]}"; do
  read -r passed failed skipped seconds verdict < "$top/build-$name/summary"
  printf '%-16s %5d passed %4d failed %4d skipped %5d s  %s\n' "build-$name" "$passed" "$failed" \
    "$skipped" "$seconds" "$verdict"
done
if [ "$aarch64" = yes ]; then
  echo "aarch64 and this host: $compared"
else
  echo "aarch64 build and tests: skipped (they need g++-aarch64-linux-gnu, qemu-user," \
       "libpng-dev:arm64 and libgtest-dev:arm64, which scripts/setup.sh test installs as root)"
fi
echo "total: $(( SECONDS - began )) s"
exit "$status"
