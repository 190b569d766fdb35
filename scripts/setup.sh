#!/usr/bin/env bash
# Makes sure that the Debian packages of one use of roomwalk are installed:
#   setup.sh          building and playing in the window (./run.sh)
#   setup.sh web      that and the web page's build (./run.sh --web)
#   setup.sh test     everything the test command builds, runs and checks
#                     with: the tests' libraries, the browser, the virtual X
#                     server, the package tools, the aarch64 cross build (which
#                     adds the arm64 architecture) and the web test's Node
#                     packages
# Run as root it installs only the missing Debian packages, without upgrading
# anything else; otherwise it prints the command to run. Its messages go to
# standard error, one line a step, and the tools' own output to a log file
# ($ROOMWALK_SETUP_LOG, by default setup.log at the top of the tree).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
size=${1:-run}
case $size in
  run | web | test) ;;
  *) echo "setup.sh: unknown size '$size' (run, web or test)" >&2; exit 2 ;;
esac
log=${ROOMWALK_SETUP_LOG:-$top/setup.log}
: > "$log"

# The compiler, the build tools and the libraries that the programs link.
packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev libimagequant-dev libcli11-dev libinih-dev)
# The web page: Emscripten (which brings Node.js) and the server of ./run.sh --web.
[ "$size" != run ] && packages+=(emscripten python3)
if [ "$size" = test ]; then
  packages+=(clang libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xdotool chromium-headless-shell
             dpkg-dev file desktop-file-utils man-db lintian appstream x11-utils sox clang-format)
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ "$size" = test ]; then
  # Any Node.js with npm serves (the machine's own, or Debian's).
  command -v node > /dev/null || missing+=(nodejs)
  command -v npm > /dev/null || missing+=(npm)
fi

step() {
  local what=$1
  shift
  echo "setup: $what" >&2
  if ! "$@" >> "$log" 2>&1; then
    echo "setup: failed; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
}

export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -o DPkg::Lock::Timeout=600 -y)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "roomwalk needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y --no-upgrade ${missing[*]}" >&2
    exit 1
  fi
  step "updating the package lists (log: $log)" "${apt[@]}" update
  step "installing ${missing[*]}" \
    "${apt[@]}" install --no-install-recommends --no-upgrade "${missing[@]}"
fi
[ "$size" = test ] || exit 0

# The aarch64 cross build that the test command runs under qemu: wanted, not
# required. Without root and without the packages, the test command says that
# it skipped it.
cross_packages=(g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64)
cross_missing=()
for p in "${cross_packages[@]}"; do
  installed "$p" || cross_missing+=("$p")
done
if [ ${#cross_missing[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    step "adding the arm64 architecture to this machine's packages, for the aarch64 test build" \
      dpkg --add-architecture arm64
  fi
  step "updating the package lists (log: $log)" "${apt[@]}" update
  step "installing for the aarch64 build: ${cross_missing[*]}" \
    "${apt[@]}" install --no-install-recommends --no-upgrade "${cross_missing[@]}"
elif [ ${#cross_missing[@]} -gt 0 ]; then
  echo "For the aarch64 build and its tests (optional; this adds the arm64 architecture):" \
       "sudo dpkg --add-architecture arm64 && sudo apt-get update &&" \
       "sudo apt-get install -y ${cross_missing[*]}" >&2
fi

# The browser test drives the installed Chromium with puppeteer-core, which
# downloads no browser of its own.
web_test=$top/tests/web
if [ ! -f "$web_test/node_modules/.package-lock.json" ] ||
   [ "$web_test/package-lock.json" -nt "$web_test/node_modules/.package-lock.json" ]; then
  step "installing the web test's Node packages (log: $log)" \
    npm ci --prefix "$web_test" --no-audit --no-fund --loglevel=error
fi
