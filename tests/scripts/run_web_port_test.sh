#!/usr/bin/env bash
# ./run.sh --web --port N: a port in use is one line saying so and exit code
# 1 before anything is built; a port that is not a number is a usage error;
# a free port is served, and the page's files come from it.
#   run_web_port_test.sh SOURCE_DIR
set -euo pipefail
top=$(cd "$1" && pwd)
work=$(mktemp -d)
holder=""
server=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2> /dev/null
  [ -n "$server" ] && kill "$server" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
export ROOMWALK_SETUP_LOG=$work/setup.log

# A port held by another listener, told by the kernel.
python3 -c 'import socket,sys,time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1], flush=True); time.sleep(300)' > "$work/port" &
holder=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
status=0
"$top/run.sh" --web --port "$port" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a busy port ended with $status: $(cat "$work/err")"
[ "$(cat "$work/err")" = "run.sh: port $port is in use; choose another with ./run.sh --web --port N" ] ||
  fail "a busy port said: $(cat "$work/err")"
[ -s "$work/out" ] && fail "a busy port wrote on standard output: $(cat "$work/out")"

for bad in abc 70000 0; do
  status=0
  "$top/run.sh" --web --port "$bad" > /dev/null 2> "$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "--port $bad ended with $status"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "--port $bad said: $(cat "$work/err")"
done

# The server alone, of a folder with a page: on the busy port one line and
# exit code 1, then on the port once it is free.
mkdir -p "$work/site"
echo "the page" > "$work/site/index.html"
status=0
python3 "$top/scripts/serve-site.py" "$work/site" "$port" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "the server on a busy port ended with $status"
[ "$(cat "$work/err")" = "port $port is in use; choose another with ./run.sh --web --port N" ] ||
  fail "the server on a busy port said: $(cat "$work/err")"
kill "$holder"; wait "$holder" 2> /dev/null || true; holder=""
python3 "$top/scripts/serve-site.py" "$work/site" "$port" > "$work/served" 2> "$work/server-err" &
server=$!
for _ in $(seq 50); do [ -s "$work/served" ] && break; sleep 0.1; done
grep -q "^Serving .* on http://127.0.0.1:$port/" "$work/served" ||
  fail "the server said: $(cat "$work/served" "$work/server-err")"
page=$(python3 -c "import urllib.request,sys; print(urllib.request.urlopen('http://127.0.0.1:$port/').read().decode(), end='')")
[ "$page" = "the page" ] || fail "the server gave: $page"
[ "$failures" -eq 0 ] && echo "run.sh --web --port: as expected"
exit $((failures > 0))
