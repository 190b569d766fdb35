#!/usr/bin/env bash
# The three sizes of scripts/setup.sh on a machine that has none of the
# packages: stub dpkg-query, apt-get, dpkg, id and npm on an otherwise bare
# PATH report nothing installed and record what is asked of them. Playing
# asks for no browser, emulator, cross compiler, lint, virtual X server or
# Emscripten and adds no architecture; the web page adds Emscripten only; the
# test setup asks for all of it and alone adds the arm64 architecture.
#   setup_sizes_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A copy of the tree's setup, so that the web test's Node packages count as
# missing and nothing is written into the tree.
mkdir -p "$work/tree/scripts" "$work/tree/tests/web" "$work/bin"
cp "$source_dir/scripts/setup.sh" "$work/tree/scripts/"
cp "$source_dir/tests/web/package-lock.json" "$work/tree/tests/web/"
for tool in grep tail cat dirname; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
stub() {  # NAME BODY
  printf '#!/bin/bash\n%s\n' "$2" > "$work/bin/$1"
  chmod +x "$work/bin/$1"
}
stub dpkg-query 'exit 1'
stub apt-get 'echo "apt-get $*" >> "$RECORD"'
stub dpkg 'echo "dpkg $*" >> "$RECORD"'
stub npm 'echo "npm $*" >> "$RECORD"'  # present: its install is not asked
stub id 'echo "$UID_SHOWN"'

# setup SIZE UID: runs the copy, leaving what was asked in $work/asked and
# what it printed in $work/out and $work/err; returns its exit code.
setup() {
  : > "$work/asked"
  local status=0
  env -i PATH="$work/bin" RECORD="$work/asked" UID_SHOWN="$2" ROOMWALK_SETUP_LOG="$work/setup.log" \
    /bin/bash "$work/tree/scripts/setup.sh" $1 > "$work/out" 2> "$work/err" || status=$?
  return $status
}
installs() { grep -q "^apt-get .* install .* $1\( \|$\)" "$work/asked"; }

play_only=(g++ cmake pkg-config libsdl2-dev libpng-dev libcli11-dev libinih-dev)
web_only=(emscripten)
test_only=(chromium-headless-shell xvfb xdotool lintian appstream clang libgtest-dev
           qemu-user g++-aarch64-linux-gnu libpng-dev:arm64 nodejs)

for size in run web test; do
  arg=$size
  [ "$size" = run ] && arg=""
  setup "$arg" 0 || fail "setup.sh $arg as root ended with $?: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "setup.sh $arg wrote on standard output: $(cat "$work/out")"
  for p in "${play_only[@]}"; do
    installs "$p" || fail "setup.sh $arg does not install $p: $(cat "$work/asked")"
  done
  for p in "${web_only[@]}"; do
    if [ "$size" = run ]; then
      installs "$p" && fail "setup.sh (to play) installs $p"
    else
      installs "$p" || fail "setup.sh $arg does not install $p: $(cat "$work/asked")"
    fi
  done
  for p in "${test_only[@]}"; do
    if [ "$size" = test ]; then
      installs "$p" || fail "setup.sh test does not install $p: $(cat "$work/asked")"
    else
      installs "$p" && fail "setup.sh $arg installs $p, which only the tests need"
    fi
  done
  if [ "$size" = test ]; then
    grep -qx "dpkg --add-architecture arm64" "$work/asked" || fail "setup.sh test adds no arm64 architecture"
    grep -q "adding the arm64 architecture" "$work/err" || fail "setup.sh test does not say it adds arm64"
    grep -q "^npm ci " "$work/asked" || fail "setup.sh test does not install the web test's Node packages"
  else
    grep -q "^dpkg --add-architecture" "$work/asked" && fail "setup.sh $arg adds an architecture"
    grep -q "^npm " "$work/asked" && fail "setup.sh $arg runs npm"
  fi
done

# Not root: the command to run instead, and nothing asked of apt-get.
if setup "" 1000; then
  fail "setup.sh without root and with packages missing ended with 0"
fi
grep -q "sudo apt-get install -y --no-upgrade .*libsdl2-dev" "$work/err" ||
  fail "setup.sh without root does not say what to install: $(cat "$work/err")"
grep -q "emscripten" "$work/err" && fail "setup.sh without root asks for emscripten to play"
[ -s "$work/asked" ] && fail "setup.sh without root ran: $(cat "$work/asked")"

setup bogus 0 && fail "setup.sh bogus ended with 0"
[ "$failures" -eq 0 ] && echo "setup sizes: as expected"
exit $((failures > 0))
