#!/usr/bin/env bash
# The installed program starts on its own: installed under a fresh prefix
# and run with an empty home folder from an empty folder, the headless runs
# of the built-in level and of a level by name end with 0, the level check
# counts an installed level's pages against its set, and afterwards the
# prefix holds exactly the files it held before (no shade table, no
# temporary). As root, and again as the user nobody when this machine lets
# root become it.
#   installed_start_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }
roomwalk=$prefix/games/roomwalk
[ -x "$roomwalk" ] || { echo "FAIL: no $roomwalk" >&2; exit 1; }
[ -d "$prefix/share/roomwalk/textures/classic" ] || fail "the classic set is not installed"
for set in "$prefix"/share/roomwalk/textures/*/; do
  [ -f "$set/SHADES.DAT" ] || fail "the set $set is installed without its shade table"
done
snapshot() { (cd "$prefix" && find . -printf '%p %s %m %T@\n' | LC_ALL=C sort); }
snapshot > "$work/before"

# runs AS_USER WHO: each run in a fresh empty folder and home, as WHO ("" for
# this user); the prefix is checked after each.
runs() {
  local who=$1 label=${1:-$(id -un)}
  local home=$work/home-$label cwd=$work/cwd-$label
  mkdir -p "$home" "$cwd"
  [ -n "$who" ] && chown "$who" "$home" "$cwd"
  as() {
    if [ -n "$who" ]; then
      setpriv --reuid="$who" --regid="$(id -g "$who")" --clear-groups -- env -i PATH=/usr/bin:/bin HOME="$home" "$@"
    else
      env -i PATH=/usr/bin:/bin HOME="$home" "$@"
    fi
  }
  local level=$prefix/share/roomwalk/levels
  local cases=("--headless --frames 3" "--headless --level tower --frames 3")
  [ -d "$prefix/share/roomwalk/textures/courtyard" ] &&
    cases+=("--headless --level octagon-court --frames 3" "--headless --textures courtyard --frames 3")
  for args in "${cases[@]}"; do
    # shellcheck disable=SC2086
    if ! (cd "$cwd" && as "$roomwalk" $args > "$work/out" 2> "$work/err"); then
      fail "as $label, roomwalk $args ended with an error: $(cat "$work/err")"
    fi
    [ -s "$work/err" ] && fail "as $label, roomwalk $args said: $(cat "$work/err")"
    grep -q "^Back to DOS$" "$work/out" || fail "as $label, roomwalk $args did not run: $(cat "$work/out")"
  done
  (cd "$cwd" && as "$roomwalk" --check-level "$level/builtin.level") > "$work/out" 2> "$work/err" ||
    fail "as $label, --check-level builtin.level failed: $(cat "$work/err")"
  grep -q "(MYWALLS.DAT of the set classic has 5 pages)" "$work/out" ||
    fail "as $label, the installed built-in level is not checked against the classic set: $(cat "$work/out")"
  if [ -d "$prefix/share/roomwalk/textures/courtyard" ]; then
    (cd "$cwd" && as "$roomwalk" --check-level "$level/octagon-court.level") > "$work/out" 2>&1 ||
      fail "as $label, --check-level octagon-court.level failed: $(cat "$work/out")"
    grep -q "(MYWALLS.DAT of the set courtyard has 6 pages)" "$work/out" ||
      fail "as $label, the installed court is not checked against its set: $(cat "$work/out")"
  fi
  [ -z "$(ls -A "$cwd")" ] || fail "as $label, the runs wrote into the working directory: $(ls -A "$cwd")"
  snapshot > "$work/after"
  diff "$work/before" "$work/after" > "$work/diff" || fail "as $label, the prefix changed: $(cat "$work/diff")"
}

runs ""
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null && id nobody > /dev/null 2>&1 &&
   setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- true 2> /dev/null; then
  runs nobody
else
  echo "not run as another user: that needs root and setpriv" >&2
fi
[ "$failures" -eq 0 ] && echo "the installed program starts on its own and writes nothing under its prefix"
exit $((failures > 0))
