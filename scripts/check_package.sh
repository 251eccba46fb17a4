#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as a distribution would: lintian
# reports no error, no warning and no missing hardening; the programs carry no RUNPATH and no
# compiler notes; the postrm purges what the programs wrote under /etc; the closure of its Depends
# stays small (no media framework); the desktop entries and the AppStream metadata it installs
# pass desktop-file-validate and appstreamcli. The package is left in the build folder.
# Usage: scripts/check_package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in cpack dpkg-shlibdeps dpkg-deb lintian appstreamcli desktop-file-validate readelf apt-cache; do
  command -v "$tool" >/dev/null || { echo "check_package: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
# Packages in the closure of the Depends (apt-cache depends --recurse, hard dependencies only).
max_closure=170

# The package installs under /usr: the paths the programs and manual pages name must be those.
# Hardening is on by default (BRELIX_HARDENING); the package is never built without it.
cmake -S . -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DBRELIX_HARDENING=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target package_contents
rm -f "$build"/brelix2-suite_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/brelix2-suite_*.deb)
fail=0

echo "check_package: lintian $deb"
lintian --fail-on error,warning "$deb"
# The hardening tags are only informational to lintian; for this package they are faults.
hardening=$(lintian --display-info --tags hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-pie,hardening-no-relro "$deb")
[ -z "$hardening" ] || { echo "$hardening"; fail=1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/files"
dpkg-deb -e "$deb" "$root/control"

echo "check_package: programs"
for elf in "$root"/files/usr/bin/*; do
  ! readelf -d "$elf" | grep -qE 'RUNPATH|RPATH' || { echo "$(basename "$elf"): has a RUNPATH"; fail=1; }
  ! readelf -SW "$elf" | grep -qF ' .comment ' || { echo "$(basename "$elf"): .comment not stripped"; fail=1; }
done

echo "check_package: postrm"
postrm="$root/control/postrm"
if [ -x "$postrm" ]; then
  mkdir -p "$root/purge/etc/brelix2"
  touch "$root/purge/etc/brelix2/configtool.ini"
  DPKG_ROOT="$root/purge" "$postrm" remove
  [ -e "$root/purge/etc/brelix2/configtool.ini" ] || { echo "postrm remove deleted the settings"; fail=1; }
  DPKG_ROOT="$root/purge" "$postrm" purge
  [ ! -e "$root/purge/etc/brelix2" ] || { echo "postrm purge left /etc/brelix2"; fail=1; }
else
  echo "no executable postrm"; fail=1
fi

echo "check_package: Depends closure"
depends=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g')
! grep -qw 'libqt6multimedia6' <<<"$depends" || { echo "Depends on the media framework: $depends"; fail=1; }
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
  --no-enhances $depends | grep -v '^[ <]' | sort -u | wc -l)
echo "check_package: $closure packages in the closure of: $depends"
[ "$closure" -le "$max_closure" ] || { echo "more than $max_closure packages"; fail=1; }

echo "check_package: desktop entries and appstreamcli validate"
for entry in "$root"/files/usr/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || { echo "$out"; fail=1; }
  grep -q '^StartupWMClass=' "$entry" || { echo "$(basename "$entry"): no StartupWMClass"; fail=1; }
  grep -q '^GenericName=' "$entry" || { echo "$(basename "$entry"): no GenericName"; fail=1; }
done
version=$(dpkg-deb -f "$deb" Version)
for info in "$root"/files/usr/share/metainfo/*.metainfo.xml; do
  out=$(appstreamcli validate --no-net "$info" 2>&1) || { echo "$out"; fail=1; }
  ! grep -qE '^[EW]:' <<<"$out" || { echo "$out"; fail=1; }
  grep -qF "<release version=\"${version%-*}\"" "$info" || { echo "$(basename "$info"): no release ${version%-*}"; fail=1; }
  grep -qF '<url type="homepage">' "$info" || { echo "$(basename "$info"): no homepage"; fail=1; }
done
[ "$fail" -eq 0 ] || exit 1
echo "check_package: $deb passes lintian, hardening, postrm, Depends closure, desktop entries and appstreamcli"
