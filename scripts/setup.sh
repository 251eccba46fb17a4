#!/usr/bin/env bash
# Installs every system package the suite needs to build, test and run. Idempotent and quiet
# when everything is already there; waits for the package lock instead of failing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-charts-dev libasound2-dev libgl-dev
  libbenchmark-dev libgtest-dev
  libreoffice-calc python3-uno python3-xlrd
  xvfb x11-utils imagemagick xdotool libxml2-utils gdal-bin
  socat netcat-openbsd ccache desktop-file-utils
  lintian appstream man-db gzip dpkg-dev debootstrap
  nlohmann-json3-dev gpsd-clients gpsbabel
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null 2>&1 || {
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
}
