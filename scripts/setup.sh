#!/usr/bin/env bash
# Makes sure the Debian packages that roomwalk builds, runs and tests with are
# installed: installs them when run as root, otherwise prints the command.
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev
          libbenchmark-dev libimagequant-dev xvfb xdotool)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "roomwalk needs these Debian packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
