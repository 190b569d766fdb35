#!/usr/bin/env bash
# The engine keeps all of a run's state in its objects: its libraries define
# no variable in a writable section (.data, .bss and their thread-local
# kin; constants lie in .rodata, and what is only written while the program
# is loaded in .data.rel.ro), but for the compiler's own guard variables and
# exception-handling references; and no engine header declares an extern
# variable.
#   check-engine-state.sh NM SOURCE_DIR LIBRARY...
set -euo pipefail
nm_tool=$1 source=$2
shift 2
writable=$("$nm_tool" -C --format=sysv "$@" |
           awk -F'|' '{ name = $1; section = $7; gsub(/^ +| +$/, "", name); gsub(/^ +| +$/, "", section) }
                      section ~ /^\.(data|bss|tdata|tbss)(\.|$)/ && section !~ /^\.data\.rel\.ro(\.|$)/ { print " " name " (" section ")" }' |
           grep -v -e 'guard variable' -e 'DW\.ref\.__gxx_personality_v0' | sort -u || true)
externs=$(grep -rn --include='*.h' -E '^\s*extern\s+[^"(]*;' \
            "$source"/src/shell "$source"/src/world "$source"/src/assets "$source"/src/render "$source"/src/sound \
            "$source"/src/platform || true)
if [ -n "$writable" ] || [ -n "$externs" ]; then
  [ -z "$writable" ] || printf 'writable variables in %s:\n%s\n' "$*" "$writable"
  [ -z "$externs" ] || printf 'extern variables in engine headers:\n%s\n' "$externs"
  exit 1
fi
echo "the engine's libraries hold no variable of their own"
