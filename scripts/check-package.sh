#!/usr/bin/env bash
# Checks a roomwalk .deb: its files, its computed dependencies, the desktop
# entry and the manual page; then runs the desktop entry's command from the
# unpacked package, with an empty home folder, under a virtual X server, and
# checks that it made its data files and showed the level.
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
expected=(/usr/bin/roomwalk /usr/bin/roomwalk-makedata /usr/libexec/roomwalk/roomwalk-window
          /usr/bin/roomwalk-textures /usr/share/roomwalk/courtyard/MYWALLS.DAT
          /usr/share/roomwalk/courtyard/GAMEPAL.DAT
          /usr/share/applications/roomwalk.desktop
          /usr/share/man/man6/roomwalk.6.gz
          /usr/share/doc/roomwalk/README.md /usr/share/doc/roomwalk/LICENSE
          /usr/share/doc/roomwalk/copyright
          /usr/share/icons/hicolor/scalable/apps/roomwalk.svg)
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

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/roomwalk.desktop" ||
  fail "the desktop entry does not validate"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
  "$work/root/usr/share/man/man6/roomwalk.6.gz" 2>&1 > /dev/null)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"

# The menu entry's command, run as a new user would run it.
command=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/roomwalk.desktop")
mkdir -p "$work/home" "$work/cwd"
cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs inside xvfb-run: starts the entry's command, takes a screenshot with
# F12 once the window shows, then quits with Esc.
set -u
cd "$CWD"
$COMMAND > "$OUT" 2> "$ERR" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^roomwalk$' | head -n 1)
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
status=0
env -i PATH="$work/root/usr/bin:/usr/bin:/bin" HOME="$work/home" CWD="$work/cwd" \
  COMMAND="$command" OUT="$work/out" ERR="$work/err" SDL_VIDEODRIVER=x11 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh" || status=$?
[ "$status" -eq 0 ] || fail "'$command' ended with $status: $(cat "$work/err")"
grep -q "^Back to DOS$" "$work/out" || fail "no exit report: $(cat "$work/out")"
data="$work/home/.local/share/roomwalk"
for f in MYWALLS.DAT GAMEPAL.DAT SHADES.DAT; do
  [ -s "$data/$f" ] || fail "the first start did not make $data/$f"
done
shot="$work/home/roomwalk-0001.png"
grep -q "roomwalk: saved $shot" "$work/err" || fail "no screenshot in the home folder: $(cat "$work/err")"
# A screen of one colour compresses to a few hundred bytes; the textured
# view and its text take several thousand.
[ "$(stat -c %s "$shot")" -gt 3000 ] || fail "the screenshot shows no level"
[ -z "$(ls -A "$work/cwd")" ] || fail "the desktop start wrote into its working directory"
echo "check-package: $(basename "$deb") is complete and its menu entry shows the level"
