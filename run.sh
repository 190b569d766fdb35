#!/usr/bin/env bash
# Sets up, builds, makes the data files in run/ when missing, and starts
# roomwalk there. Arguments go to roomwalk (try --help). The build's output is
# shown only when the build fails.
# ./run.sh --web builds the web page instead and serves it on
# http://127.0.0.1:8035/ until Ctrl+C.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
if [ "${1:-}" = "--web" ]; then
  "$top/scripts/build-web.sh" "$top/build-web/site"
  echo "roomwalk is served on http://127.0.0.1:8035/, its level editor on http://127.0.0.1:8035/edit.html (Ctrl+C stops it)"
  exec "$top/scripts/serve-site.py" "$top/build-web/site" 8035
fi
mkdir -p "$top/build"
if ! "$top/scripts/build.sh" "$top/build" -DROOMWALK_TESTS=OFF -DROOMWALK_BENCH=OFF \
    > "$top/build/build.log" 2>&1; then
  cat "$top/build/build.log" >&2
  echo "run.sh: the build failed (its output is above and in build/build.log)" >&2
  exit 1
fi
# roomwalk runs in run/, so the files and folders that the arguments name
# from here are given as absolute paths; names (--level octagon-court,
# --textures courtyard) stay names.
absolute() {
  case $1 in
    /*) printf '%s' "$1" ;;
    *) printf '%s/%s' "$PWD" "$1" ;;
  esac
}
is_name() {  # a level's or texture set's name rather than a path
  case $1 in
    */* | *.level | . | ..) return 1 ;;
  esac
  [ "$2" = --level ] || [[ $1 =~ ^[A-Za-z0-9_-]+$ ]]
}
path_options=" --data --record --play --status --config --script --out --check-level "
args=()
wants_path=""
for arg in "$@"; do
  if [ -n "$wants_path" ]; then
    if [[ $wants_path == --level || $wants_path == --textures ]] && is_name "$arg" "$wants_path"; then
      args+=("$arg")
    else
      args+=("$(absolute "$arg")")
    fi
    wants_path=""
    continue
  fi
  case $arg in
    --level=* | --textures=*)
      option=${arg%%=*} value=${arg#*=}
      if is_name "$value" "$option"; then args+=("$arg"); else args+=("$option=$(absolute "$value")"); fi ;;
    --*=*)
      option=${arg%%=*}
      if [[ $path_options == *" $option "* ]]; then args+=("$option=$(absolute "${arg#*=}")"); else args+=("$arg"); fi ;;
    --level | --textures) args+=("$arg"); wants_path=$arg ;;
    *)
      args+=("$arg")
      [[ $path_options == *" $arg "* ]] && wants_path=$arg ;;
  esac
done
mkdir -p "$top/run"
cd "$top/run"
if [ ! -f MYWALLS.DAT ] || [ ! -f GAMEPAL.DAT ]; then
  "$top/build/roomwalk-makedata" .
fi
exec "$top/build/roomwalk" ${args[@]+"${args[@]}"}
