#!/usr/bin/env bash
# Checks a roomwalk .deb: its files, its computed dependencies, lintian's
# verdict (no tag at all, pedantic and informational ones included), the
# programs stripped as Debian strips, the desktop entry, the AppStream entry,
# the manual pages, the documentation (compressed, no link to a file that is
# not installed) and the bash completion; then, from the unpacked package
# with an empty home folder, --version of the three programs, roomwalk
# --list, headless runs from an empty folder that write nothing into the
# package's tree, and under a virtual X server the desktop entry's command,
# each of its actions and a level and texture set by name: each screenshot
# must show what the headless program shows of the same level in the same
# set.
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
          /usr/share/applications/roomwalk.desktop
          /usr/share/metainfo/invalid.roomwalk.roomwalk.metainfo.xml
          /usr/share/man/man6/roomwalk.6.gz /usr/share/man/man6/roomwalk-makedata.6.gz
          /usr/share/man/man6/roomwalk-textures.6.gz
          /usr/share/doc/roomwalk/README.md.gz
          /usr/share/doc/roomwalk/copyright /usr/share/doc/roomwalk/changelog.gz
          /usr/share/icons/hicolor/scalable/apps/roomwalk.svg)
for set in classic courtyard keep; do
  for f in MYWALLS.DAT GAMEPAL.DAT SHADES.DAT; do
    expected+=("/usr/share/roomwalk/textures/$set/$f")
  done
  for sound in footstep-1 footstep-2 footstep-3 footstep-4 landing bump lift-start lift-hum lift-stop \
      door-motor door-stop switch; do
    expected+=("/usr/share/roomwalk/textures/$set/$sound.wav")
  done
done
for program in roomwalk roomwalk-makedata roomwalk-textures roomwalk-sounds; do
  expected+=("/usr/share/bash-completion/completions/$program")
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

# Every tag counts (lintian's line about running as root goes to standard
# error and is no tag).
lintian --pedantic --display-info "$deb" > "$work/lintian" 2> "$work/lintian.err" ||
  fail "lintian failed: $(cat "$work/lintian" "$work/lintian.err")"
[ ! -s "$work/lintian" ] || fail "lintian --pedantic --display-info finds: $(cat "$work/lintian")"

dpkg-deb -x "$deb" "$work/root"
for program in usr/games/roomwalk usr/games/roomwalk-makedata usr/games/roomwalk-textures usr/games/roomwalk-sounds \
               usr/libexec/roomwalk/roomwalk-window; do
  sections=$(readelf -S -W "$work/root/$program")
  grep -q ' \.symtab ' <<< "$sections" && fail "$program is not stripped"
  grep -q ' \.comment ' <<< "$sections" && fail "$program keeps its .comment section"
  readelf -d "$work/root/$program" | grep -q 'BIND_NOW\|FLAGS_1.*NOW' || fail "$program is not linked with -z now"
done

entry="$work/root/usr/share/applications/roomwalk.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx "StartupWMClass=roomwalk" "$entry" || fail "the desktop entry names no StartupWMClass=roomwalk"
metainfo="$work/root/usr/share/metainfo/invalid.roomwalk.roomwalk.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" > "$work/appstream" 2>&1 ||
  fail "appstreamcli validate --pedantic: $(cat "$work/appstream")"
"$top/tests/scripts/metainfo_test.sh" "$top" "$metainfo" "$entry" "$(dpkg-deb -f "$deb" Version)" > /dev/null ||
  fail "the AppStream entry does not show the release or the pictures"

# The documentation: compressed beyond 4 KiB (pictures aside), and every
# link in a page to a file of the package.
docs="$work/root/usr/share/doc/roomwalk"
while IFS= read -r -d '' doc; do
  case $doc in *.gz | *.png | */copyright) continue ;; esac
  [ "$(stat -c %s "$doc")" -le 4096 ] || fail "${doc#"$work/root"} is not compressed"
done < <(find "$docs" -type f -print0)
while IFS= read -r -d '' page; do
  while IFS= read -r target; do
    case $target in [a-z]*:* | \#*) continue ;; esac
    [ -e "$(dirname "$page")/${target%%#*}" ] ||
      fail "${page#"$work/root"} links $target, which is not installed"
  done < <(zcat "$page" | grep -oE '\]\([^) ]+\)' | sed 's/^](//; s/)$//')
done < <(find "$docs" -name '*.md.gz' -print0)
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
for program in roomwalk roomwalk-makedata roomwalk-textures roomwalk-sounds; do
  as_new_user "$program" --version > "$work/version" || fail "$program --version failed"
  [ "$(head -n 1 "$work/version")" = "$program $(dpkg-deb -f "$deb" Version)" ] ||
    fail "$program --version says: $(cat "$work/version")"
done
"$top/tests/scripts/completion_test.sh" "$work/root/usr/share/bash-completion/completions/roomwalk" "$games" \
  > "$work/completion" 2>&1 || fail "the completion: $(cat "$work/completion")"
(cd "$work/cwd" && as_new_user roomwalk --list) > "$work/list" ||
  fail "roomwalk --list failed: $(cat "$work/list")"
for shown in "builtin .*/usr/share/roomwalk/levels/builtin.level" \
             "octagon-court  Octagon Court.*/usr/share/roomwalk/levels/octagon-court.level" \
             "classic .*/usr/share/roomwalk/textures/classic" \
             "courtyard .*/usr/share/roomwalk/textures/courtyard"; do
  grep -q "^  $shown\$" "$work/list" || fail "roomwalk --list does not show $shown: $(cat "$work/list")"
done
# /usr/games holds no levels or sets: the list names only where some can be.
if grep -q "(beside the program)" "$work/list"; then
  fail "roomwalk --list names the program's folder, which holds no levels: $(cat "$work/list")"
fi

# Started from an empty folder, the program runs on its own, and writes
# nothing into its own tree.
(cd "$work/root" && find . -printf '%p %s %T@\n' | LC_ALL=C sort) > "$work/tree-before"
for args in "--headless --frames 3" "--headless --level tower --frames 3" \
            "--headless --textures courtyard --frames 3"; do
  # shellcheck disable=SC2086
  (cd "$work/cwd" && as_new_user roomwalk $args > /dev/null 2> "$work/err") ||
    fail "roomwalk $args from an empty folder failed: $(cat "$work/err")"
done
(cd "$work/cwd" && as_new_user roomwalk --check-level "$work/root/usr/share/roomwalk/levels/octagon-court.level") \
  > "$work/check" 2>&1 || fail "--check-level of an installed level failed: $(cat "$work/check")"
grep -q "of the set courtyard has 6 pages" "$work/check" ||
  fail "--check-level of an installed level does not check it: $(cat "$work/check")"
(cd "$work/root" && find . -printf '%p %s %T@\n' | LC_ALL=C sort) > "$work/tree-after"
diff "$work/tree-before" "$work/tree-after" > /dev/null ||
  fail "the runs wrote into the package's tree: $(diff "$work/tree-before" "$work/tree-after")"
[ -z "$(ls -A "$work/cwd")" ] || fail "the runs wrote into their working directory"
[ ! -e "$work/home/.cache/roomwalk" ] || fail "the installed sets' shade tables were built again"

# What each window should show: the headless program's frames of the same
# level in the same texture set, from the first pass to the 140th (the
# screenshot comes a moment after the window shows, and a level's lifts move
# meanwhile); the window must show one of them.
reference() {  # NAME ARGS...
  local name=$1
  shift
  mkdir -p "$work/reference/$name"
  (cd "$work/reference/$name" && as_new_user roomwalk --headless --frames 141 --dump all --png "$@" > /dev/null) ||
    fail "the headless run $* failed"
  rm -f "$work/reference/$name"/*.raw
  echo "$work/reference/$name"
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
#   window_shows WHAT TITLE REFERENCE_DIR SHOTDIR COMMAND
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
  local frame likeness="" alike=no
  for frame in "$ref"/frame-*.png; do
    if likeness=$("$top/scripts/frame-likeness.py" "$shot" "$frame"); then
      alike=yes
      break
    fi
  done
  [ "$alike" = yes ] ||
    fail "$what: the window does not show the level in its textures (at last $likeness; $shot against $ref)"
  rm -f "$shot"
}

# The menu entry, as it runs the first time: the built-in level in the
# installed classic set, nothing copied into the home folder.
command=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry")
window_shows "the menu entry" '^roomwalk$' "$(reference builtin --textures classic)" "$work/home" "$command"
for made in .local/share/roomwalk .cache/roomwalk; do
  [ ! -e "$work/home/$made" ] || fail "the desktop start made ~/$made"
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
