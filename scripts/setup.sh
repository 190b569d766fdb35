#!/usr/bin/env bash
# Makes sure the Debian packages that roomwalk builds, runs, tests and packages
# with are installed; then the packages of the aarch64 cross build, when it
# can, and the web page test's Node packages from its lock file. Run as root
# it installs only the missing Debian packages, without upgrading anything
# else; otherwise it prints the command to run. One line on the terminal per
# step; the tools' own output goes to a log file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
log="$top/setup.log"
: > "$log"

packages=(g++ clang cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev
          libbenchmark-dev libimagequant-dev libcli11-dev libinih-dev xvfb xdotool
          emscripten chromium-headless-shell
          dpkg-dev file desktop-file-utils man-db lintian sox)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Any Node.js with npm serves (the machine's own, or Debian's).
command -v node > /dev/null || missing+=(nodejs)
command -v npm > /dev/null || missing+=(npm)

step() {
  local what=$1
  shift
  echo "setup: $what"
  if ! "$@" >> "$log" 2>&1; then
    echo "setup: failed; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "roomwalk needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y --no-upgrade ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt=(apt-get -o DPkg::Lock::Timeout=600 -y)
  step "updating the package lists (log: $log)" "${apt[@]}" update
  step "installing ${missing[*]}" \
    "${apt[@]}" install --no-install-recommends --no-upgrade "${missing[@]}"
fi

# The aarch64 cross build that the test command runs under qemu: wanted, not
# required. Without root and without the packages, the test command says that
# it skipped it.
cross_packages=(g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64)
cross_missing=()
for p in "${cross_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || cross_missing+=("$p")
done
if [ ${#cross_missing[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt=(apt-get -o DPkg::Lock::Timeout=600 -y)
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    step "adding the arm64 architecture" dpkg --add-architecture arm64
  fi
  step "updating the package lists (log: $log)" "${apt[@]}" update
  step "installing for the aarch64 build: ${cross_missing[*]}" \
    "${apt[@]}" install --no-install-recommends --no-upgrade "${cross_missing[@]}"
elif [ ${#cross_missing[@]} -gt 0 ]; then
  echo "For the aarch64 build and its tests (optional): sudo dpkg --add-architecture arm64 &&" \
       "sudo apt-get update && sudo apt-get install -y ${cross_missing[*]}" >&2
fi

# The browser test drives the installed Chromium with puppeteer-core, which
# downloads no browser of its own.
web_test=$top/tests/web
if [ ! -f "$web_test/node_modules/.package-lock.json" ] ||
   [ "$web_test/package-lock.json" -nt "$web_test/node_modules/.package-lock.json" ]; then
  step "installing the web test's Node packages (log: $log)" \
    npm ci --prefix "$web_test" --no-audit --no-fund --loglevel=error
fi
