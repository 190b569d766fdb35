#!/usr/bin/env bash
# The tree's C++ sources as its .clang-format lays them out: any file that
# differs is named, with the first of its differences.
#   source_format_test.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else  # an unpacked source tree without its history
  mapfile -t files < <(find src tools tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "FAIL: no C++ source found under $PWD" >&2
  exit 1
fi
differing=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue  # deleted in the work tree, not yet in the index
  if ! out=$("$clang_format" --style=file --dry-run --Werror "$f" 2>&1); then
    differing+=("$f")
    printf '%s\n' "$out" | head -n 3 >&2
  fi
done
if [ ${#differing[@]} -ne 0 ]; then
  echo "FAIL: ${#differing[@]} of ${#files[@]} files differ from .clang-format's layout (clang-format -i them):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "${#files[@]} files as .clang-format lays them out"
