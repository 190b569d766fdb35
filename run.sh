#!/usr/bin/env bash
# Sets up what building and playing needs, builds, and starts roomwalk in
# run/ (its screenshots go there), with the build's own texture sets.
# Arguments go to roomwalk (try --help). Setup and build say nothing on
# standard output; the build's output is shown only when the build fails.
# ./run.sh --web [--port N] sets up and builds the web page instead and
# serves it on http://127.0.0.1:N/ (default 8035) until Ctrl+C.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--web" ]; then
  shift
  port=8035
  while [ $# -gt 0 ]; do
    case $1 in
      --port) [ $# -ge 2 ] || { echo "run.sh: --port needs a number: ./run.sh --web --port 8036" >&2; exit 2; }
              port=$2; shift 2 ;;
      --port=*) port=${1#*=}; shift ;;
      -h | --help) echo "Usage: ./run.sh --web [--port N]: builds the web page and serves it on"
                   echo "http://127.0.0.1:N/ (default 8035) until Ctrl+C."
                   exit 0 ;;
      *) echo "run.sh: --web takes only --port N, not '$1' (./run.sh --web --port 8036)" >&2; exit 2 ;;
    esac
  done
  if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "run.sh: --port needs a number from 1 to 65535, not '$port'" >&2
    exit 2
  fi
  "$top/scripts/setup.sh" web
  # A port in use is told before the build.
  if ! busy=$(python3 "$top/scripts/serve-site.py" --check "$port" 2>&1); then
    echo "run.sh: $busy" >&2
    exit 1
  fi
  [ -e "$top/build-web/site/roomwalk.wasm" ] ||
    echo "run.sh: building the web page into build-web/ for the first time (a few minutes)" >&2
  "$top/scripts/build-web.sh" "$top/build-web/site" > /dev/null
  echo "roomwalk is served on http://127.0.0.1:$port/, its level editor on http://127.0.0.1:$port/edit.html (Ctrl+C stops it)"
  exec "$top/scripts/serve-site.py" "$top/build-web/site" "$port"
fi
"$top/scripts/setup.sh"
mkdir -p "$top/build"
# Only the first build takes long enough to wonder whether anything happens.
[ -x "$top/build/roomwalk" ] ||
  echo "run.sh: building roomwalk into build/ for the first time (a few minutes)" >&2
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
path_options=" --data --record --play --status --config --script --out --audio --share "
args=()
wants=()  # what the next words are: a path, or a level (a name or a path)
checking=""
for arg in "$@"; do
  if [ ${#wants[@]} -gt 0 ]; then
    if [[ ${wants[0]} != path ]] && is_name "$arg" "${wants[0]}"; then
      args+=("$arg")
    else
      args+=("$(absolute "$arg")")
    fi
    wants=("${wants[@]:1}")
    continue
  fi
  case $arg in
    --level=* | --textures=* | --check-level=*)
      option=${arg%%=*} value=${arg#*=}
      [ "$option" = --check-level ] && checking=yes
      if is_name "$value" "${option/--check-level/--level}"; then args+=("$arg"); else args+=("$option=$(absolute "$value")"); fi ;;
    --*=*)
      option=${arg%%=*}
      if [[ $path_options == *" $option "* || $option == --plan ]]; then args+=("$option=$(absolute "${arg#*=}")"); else args+=("$arg"); fi ;;
    --level | --textures) args+=("$arg"); wants=("$arg") ;;
    --check-level) args+=("$arg"); wants=(--level); checking=yes ;;
    # --plan FILE OUT.png, or OUT.png alone after --check-level FILE
    --plan) args+=("$arg"); if [ -n "$checking" ]; then wants=(path); else wants=(--level path); fi ;;
    *)
      args+=("$arg")
      [[ $path_options == *" $arg "* ]] && wants=(path) ;;
  esac
done
mkdir -p "$top/run"
cd "$top/run"
exec "$top/build/roomwalk" ${args[@]+"${args[@]}"}
