#!/usr/bin/env bash
# What installing the package costs on a fresh Debian 12: debootstraps a minimal bookworm into
# ROOT (once; kept for the next run), then asks apt in it, without installing anything, how many
# packages and how much disk `apt-get install --no-install-recommends` of the package needs.
# Needs root and the network. Usage: scripts/measure_install.sh ROOT DEB-or-PACKAGES...
set -euo pipefail
root=${1:?usage: measure_install.sh ROOT DEB-or-PACKAGES...}
shift
[ $# -gt 0 ] || { echo "usage: measure_install.sh ROOT DEB-or-PACKAGES..." >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "measure_install: debootstrap is missing (scripts/setup.sh installs it)" >&2; exit 1; }
if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
  chroot "$root" apt-get update -qq
fi
args=()
for item in "$@"; do
  if [ -f "$item" ]; then
    cp "$item" "$root/tmp/"
    args+=("/tmp/$(basename "$item")")
  else
    args+=("$item")
  fi
done
# --assume-no: apt prints what it would do and stops before downloading.
chroot "$root" apt-get install --no-install-recommends --assume-no "${args[@]}" 2>&1 \
  | grep -E 'newly installed|Need to get|After this operation' || true
