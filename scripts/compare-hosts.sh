#!/usr/bin/env bash
# Runs the same walks with two builds of roomwalk, a native one and a cross
# one under its emulator, and checks that they give the same bytes: the data
# files, the SHADES.DAT that each builds, every frame, every status line and
# the console's text, the sounds each makes and the sound of every walk.
#   compare-hosts.sh NATIVE_BUILD CROSS_BUILD
# CROSS_BUILD/emulated/ holds the scripts that start its programs under the
# emulator (the cross build's CMake writes them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
native=$(cd "$1" && pwd)
cross=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/roomwalk-hosts.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "compare-hosts: $*" >&2
  exit 1
}

# Both hosts make their own data, run a walk in it, and dump everything.
run_walk() {  # host-dir roomwalk makedata name [roomwalk options...]
  local dir=$1/$4 roomwalk=$2 makedata=$3
  shift 4
  mkdir -p "$dir/frames"
  # A level made for the keep set gets that set's pages.
  local set=()
  for word in "$@"; do
    case $word in *.level) grep -qx 'textures keep' "$word" && set=(--keep) ;; esac
  done
  (cd "$dir" && "$makedata" "${set[@]}" > /dev/null && rm -f SHADES.DAT &&
   "$roomwalk" --headless --dump all --out frames --status status.txt --audio audio.wav "$@" > console.txt)
}

walks=(
  "builtin --script $top/tests/walks/builtin.walk --frames 260"
  "turning --script $top/tests/walks/builtin.walk --frames 40 --ticks-per-pass 3"
  "sidesteps --script $top/tests/walks/sidesteps.walk --frames 130"
  "sidesteps-at-once --script $top/tests/walks/sidesteps.walk --frames 130 --no-acceleration"
)
# The keep's walk: its door, switches, lift, light, sky and things.
walks+=("keep --level $top/levels/keep.level --data . --script $top/tests/walks/keep.walk --frames 500")
# The deepest level a file can hold: every one of its 85 rooms in view.
walks+=("corridor-85 --level $top/tests/levels/corridor-85.level --frames 20")
for level in "$top"/levels/*.level; do
  # --data . keeps a level's textures line to the data each host made itself.
  [ -e "$level" ] && walks+=("level-$(basename "$level" .level) --level $level --data . --frames 120")
done

frames=0
for walk in "${walks[@]}"; do
  read -r -a words <<< "$walk"
  name=${words[0]}
  run_walk "$work/native" "$native/roomwalk" "$native/roomwalk-makedata" "${words[@]}" ||
    fail "$name: the native run failed"
  run_walk "$work/cross" "$cross/emulated/roomwalk" "$cross/emulated/roomwalk-makedata" "${words[@]}" ||
    fail "$name: the emulated run failed"
  for file in MYWALLS.DAT GAMEPAL.DAT SHADES.DAT status.txt console.txt audio.wav \
      footstep-1.wav footstep-2.wav footstep-3.wav footstep-4.wav landing.wav bump.wav \
      lift-start.wav lift-hum.wav lift-stop.wav door-motor.wav door-stop.wav switch.wav; do
    cmp -s "$work/native/$name/$file" "$work/cross/$name/$file" || fail "$name: $file differs"
  done
  diff -rq "$work/native/$name/frames" "$work/cross/$name/frames" > /dev/null ||
    fail "$name: the frames differ ($(diff -rq "$work/native/$name/frames" "$work/cross/$name/frames" | head -1))"
  if [ "$name" = corridor-85 ]; then
    grep -q ' P:85 ' "$work/native/$name/status.txt" || fail "$name: the 85 rooms are not all drawn"
  fi
  frames=$((frames + $(find "$work/native/$name/frames" -name '*.raw' | wc -l)))
done
echo "compare-hosts: ${#walks[@]} walks, $frames frames, their status lines, console text, sound, data files" \
     "and SHADES.DAT are the same bytes on both hosts"
