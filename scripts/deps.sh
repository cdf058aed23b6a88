#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the tool need.
# Runs apt only when a package is missing, so it is cheap to call before every build;
# with --always (CI) it updates the package lists and installs in any case.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libmodbus-dev socat xvfb xauth openbox fonts-ipafont-gothic fonts-liberation2
  libzip-dev libpugixml-dev python3-openpyxl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ "${1:-}" = "--always" ] && missing=("${packages[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
