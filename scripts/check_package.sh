#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as a distribution would: lintian
# reports no error and no warning, and appstreamcli accepts the AppStream metadata without a
# warning. The package is left in the build folder. Usage: scripts/check_package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in cpack dpkg-shlibdeps lintian appstreamcli; do
  command -v "$tool" >/dev/null || { echo "check_package: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

# The package installs under /usr: the paths the programs and manual pages name must be those.
cmake -S . -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j "$(nproc)" --target package_contents
rm -f "$build"/brelix2-suite_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/brelix2-suite_*.deb)

echo "check_package: lintian $deb"
lintian --fail-on error,warning "$deb"
echo "check_package: appstreamcli validate"
out=$(appstreamcli validate --no-net resources/metainfo/*.metainfo.xml 2>&1) || { echo "$out"; exit 1; }
if grep -qE '^[EW]:' <<<"$out"; then
  echo "$out"
  exit 1
fi
echo "check_package: $deb passes lintian and appstreamcli"
