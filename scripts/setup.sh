#!/usr/bin/env bash
# Makes sure the Debian packages that roomwalk builds, runs and tests with are
# installed: installs them when run as root, otherwise prints the command.
# Then the packages of the aarch64 cross build, when it can, and the web page
# test's Node packages from its lock file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev
          libbenchmark-dev libimagequant-dev libcli11-dev libinih-dev xvfb xdotool
          emscripten chromium-headless-shell)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Any Node.js with npm serves (the machine's own, or Debian's).
command -v node > /dev/null || missing+=(nodejs)
command -v npm > /dev/null || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  :
elif [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "roomwalk needs these Debian packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

# The aarch64 cross build that the test command runs under qemu: wanted, not
# required. Without root and without the packages, the test command says that
# it skipped it.
cross_packages=(g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 libgtest-dev:arm64)
cross_missing=()
for p in "${cross_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || cross_missing+=("$p")
done
if [ ${#cross_missing[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
  echo "Installing for the aarch64 build: ${cross_missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64
  fi
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${cross_missing[@]}"
elif [ ${#cross_missing[@]} -gt 0 ]; then
  echo "For the aarch64 build and its tests (optional): sudo dpkg --add-architecture arm64 &&" \
       "sudo apt-get update && sudo apt-get install -y ${cross_missing[*]}" >&2
fi

# The browser test drives the installed Chromium with puppeteer-core, which
# downloads no browser of its own.
web_test=$top/tests/web
if [ ! -f "$web_test/node_modules/.package-lock.json" ] ||
   [ "$web_test/package-lock.json" -nt "$web_test/node_modules/.package-lock.json" ]; then
  echo "Installing the web test's Node packages"
  (cd "$web_test" && npm ci --no-audit --no-fund --loglevel=error > /dev/null)
fi
