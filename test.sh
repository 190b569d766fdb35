#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: as released, and under
# AddressSanitizer and UndefinedBehaviorSanitizer.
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
