#!/usr/bin/env bash
# The engine keeps all of a run's state in its objects: its library defines
# no writable variable (data or bss symbols, but for the compiler's own guard
# variables, vtables, type information and exception-handling references),
# and no engine header declares an extern variable.
#   check-engine-state.sh NM LIBRARY SOURCE_DIR
set -euo pipefail
nm_tool=$1 library=$2 source=$3
writable=$("$nm_tool" -C "$library" | awk '$2 ~ /^[bBdDsSvV]$/ { $1 = ""; print }' |
           grep -v -e 'guard variable' -e 'vtable' -e 'typeinfo' -e 'DW\.ref\.__gxx_personality_v0' || true)
externs=$(grep -rn --include='*.h' -E '^\s*extern\s+[^"(]*;' \
            "$source"/src/shell "$source"/src/world "$source"/src/assets "$source"/src/render \
            "$source"/src/platform || true)
if [ -n "$writable" ] || [ -n "$externs" ]; then
  [ -z "$writable" ] || printf 'writable variables in %s:\n%s\n' "$library" "$writable"
  [ -z "$externs" ] || printf 'extern variables in engine headers:\n%s\n' "$externs"
  exit 1
fi
echo "the engine library holds no variable of its own"
