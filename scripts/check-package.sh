#!/usr/bin/env bash
# Checks a roomwalk .deb: its files, its computed dependencies, lintian's
# verdict, the desktop entry and the manual pages; then, from the unpacked
# package with an empty home folder, roomwalk --list, and under a virtual X
# server the desktop entry's command, each of its actions and a level and
# texture set by name: each screenshot must show what the headless program
# shows of the same level in the same set.
#   check-package.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' > "$work/files"
expected=(/usr/games/roomwalk /usr/games/roomwalk-makedata /usr/libexec/roomwalk/roomwalk-window
          /usr/games/roomwalk-textures /usr/games/roomwalk-sounds /usr/share/man/man6/roomwalk-sounds.6.gz
          /usr/share/roomwalk/textures/classic/MYWALLS.DAT /usr/share/roomwalk/textures/classic/GAMEPAL.DAT
          /usr/share/roomwalk/textures/courtyard/MYWALLS.DAT
          /usr/share/roomwalk/textures/courtyard/GAMEPAL.DAT
          /usr/share/applications/roomwalk.desktop
          /usr/share/man/man6/roomwalk.6.gz /usr/share/man/man6/roomwalk-makedata.6.gz
          /usr/share/man/man6/roomwalk-textures.6.gz
          /usr/share/doc/roomwalk/README.md /usr/share/doc/roomwalk/LICENSE
          /usr/share/doc/roomwalk/copyright /usr/share/doc/roomwalk/changelog.gz
          /usr/share/icons/hicolor/scalable/apps/roomwalk.svg)
for set in classic courtyard; do
  for sound in footstep-1 footstep-2 footstep-3 footstep-4 landing bump lift-start lift-hum lift-stop \
      door-motor door-stop switch; do
    expected+=("/usr/share/roomwalk/textures/$set/$sound.wav")
  done
done
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/roomwalk.png")
done
top=$(cd "$(dirname "$0")/.." && pwd)
for level in "$top"/levels/*.level; do
  [ -e "$level" ] && expected+=("/usr/share/roomwalk/levels/$(basename "$level")")
done
for f in "${expected[@]}"; do
  grep -qx -- "$f" "$work/files" || fail "$f is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
  [[ "$depends" == *"$lib "* || "$depends" == *"$lib,"* || "$depends" == *"$lib" ]] ||
    fail "Depends lacks $lib: $depends"
done

lintian --fail-on error,warning "$deb" > "$work/lintian" 2>&1 ||
  fail "lintian finds errors or warnings: $(grep -E '^[EW]:' "$work/lintian" || cat "$work/lintian")"

dpkg-deb -x "$deb" "$work/root"
entry="$work/root/usr/share/applications/roomwalk.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
for page in "$work"/root/usr/share/man/man6/*.6.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "the manual page $(basename "$page") has warnings: $warnings"
done

# As a new user would: an empty home folder, the package's programs in the
# PATH, nothing else.
games="$work/root/usr/games"
mkdir -p "$work/home" "$work/cwd"
as_new_user() {
  env -i PATH="$games:/usr/bin:/bin" HOME="$work/home" "$@"
}
(cd "$work/cwd" && as_new_user roomwalk --list) > "$work/list" ||
  fail "roomwalk --list failed: $(cat "$work/list")"
for shown in "builtin .*/usr/share/roomwalk/levels/builtin.level" \
             "octagon-court  Octagon Court.*/usr/share/roomwalk/levels/octagon-court.level" \
             "classic .*/usr/share/roomwalk/textures/classic" \
             "courtyard .*/usr/share/roomwalk/textures/courtyard"; do
  grep -q "^  $shown\$" "$work/list" || fail "roomwalk --list does not show $shown: $(cat "$work/list")"
done

# What each window should show: the headless program's first frame of the
# same level in the same texture set.
reference() {  # NAME ARGS...
  local name=$1
  shift
  mkdir -p "$work/reference/$name"
  (cd "$work/reference/$name" && as_new_user roomwalk --headless --frames 2 --dump 1 --png "$@" > /dev/null) ||
    fail "the headless run $* failed"
  echo "$work/reference/$name/frame-000001.png"
}

cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs inside xvfb-run: starts the command, takes a screenshot with F12 once
# its window shows, then quits with Esc.
set -u
cd "$CWD"
$COMMAND > "$OUT" 2> "$ERR" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$TITLE" | head -n 1)
if [ -n "$window" ]; then
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool key F12
  for _ in $(seq 100); do grep -q "saved" "$ERR" && break; sleep 0.1; done
  xdotool key Escape
fi
for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
kill "$pid" 2> /dev/null
wait "$pid"
SESSION
chmod +x "$work/session.sh"

# Runs a command in a window with a fresh working directory, under a virtual
# X server, and checks that its screenshot shows what the reference does.
#   window_shows WHAT TITLE REFERENCE.png SHOTDIR COMMAND
window_shows() {
  local what=$1 title=$2 ref=$3 shots=$4 command=$5 status=0
  rm -rf "$work/cwd" && mkdir -p "$work/cwd"
  as_new_user CWD="$work/cwd" COMMAND="$command" TITLE="$title" OUT="$work/out" ERR="$work/err" \
    SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh" || status=$?
  [ "$status" -eq 0 ] || fail "$what: '$command' ended with $status: $(cat "$work/err")"
  grep -q "^Back to DOS$" "$work/out" || fail "$what: no exit report: $(cat "$work/out")"
  local shot
  shot=$(sed -n 's/^roomwalk: saved //p' "$work/err" | tail -n 1)
  [[ -z "$shot" || "$shot" == /* ]] || shot="$work/cwd/$shot"
  [ -n "$shot" ] && [ -f "$shot" ] || fail "$what: no screenshot: $(cat "$work/err")"
  [ "$(dirname "$shot")" = "$shots" ] || fail "$what: the screenshot $shot is not in $shots"
  likeness=$("$top/scripts/frame-likeness.py" "$shot" "$ref") ||
    fail "$what: the window does not show the level in its textures ($likeness; $shot against $ref)"
  rm -f "$shot"
}

# The menu entry, as it runs the first time: the built-in level in the
# generated set, made in the user's data folder.
command=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry")
window_shows "the menu entry" '^roomwalk$' "$(reference builtin --textures classic)" "$work/home" "$command"
data="$work/home/.local/share/roomwalk"
for f in MYWALLS.DAT GAMEPAL.DAT SHADES.DAT; do
  [ -s "$data/$f" ] || fail "the first start did not make $data/$f"
done
[ -z "$(ls -A "$work/cwd")" ] || fail "the desktop start wrote into its working directory"

# Each of its actions: a shipped level, in the set that the level names.
actions=$(sed -n 's/^Actions=//p' "$entry" | tr ';' ' ')
[ -n "$actions" ] || fail "the desktop entry has no actions"
for action in $actions; do
  section=$(sed -n "/^\[Desktop Action $action\]/,/^\[/p" "$entry")
  name=$(sed -n 's/^Name=//p' <<< "$section")
  command=$(sed -n 's/^Exec=//p' <<< "$section")
  [ -f "$work/root/usr/share/roomwalk/levels/$action.level" ] || fail "the action $action names no shipped level"
  window_shows "the action $action" "^roomwalk - $name\$" "$(reference "$action" --level "$action")" \
    "$work/home" "$command"
  [ -z "$(ls -A "$work/cwd")" ] || fail "the action $action wrote into its working directory"
done

# By name from the command line, the screenshot in the working directory.
window_shows "roomwalk --level octagon-court --textures courtyard" '^roomwalk - Octagon Court$' \
  "$(reference court-in-courtyard --level octagon-court --textures courtyard)" "$work/cwd" \
  "roomwalk --level octagon-court --textures courtyard"
echo "check-package: $(basename "$deb") is complete, lintian finds nothing, and its menu entry," \
     "its actions and levels by name show the right level in the right textures"
