#!/usr/bin/env bash
# Each windowed program's window belongs to its menu entry: on an X display the class of its
# WM_CLASS is the entry's StartupWMClass, and it carries the program's icon (_NET_WM_ICON, which
# the program sets from its built-in pictures). Every program runs on a private virtual display
# until its window appears. Usage: check_windows.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
for tool in Xvfb:xvfb xdotool:xdotool xprop:x11-utils; do
  command -v "${tool%%:*}" >/dev/null || { echo "missing tool: ${tool%%:*} (${tool#*:}, scripts/setup.sh installs it)"; exit 1; }
done
tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
while [ ! -s "$tmp/display" ]; do kill -0 "$xvfb" || { echo "Xvfb did not start"; exit 1; }; sleep 0.1; done
export DISPLAY=":$(head -1 "$tmp/display")" QT_QPA_PLATFORM=xcb HOME="$tmp/home"
unset WAYLAND_DISPLAY XDG_CONFIG_HOME
mkdir -p "$HOME"
fail=0
# program | its path in the build
while IFS='|' read -r program path; do
  entry="$source/resources/desktop/brelix2-$program.desktop"
  wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
  (cd "$tmp" && exec "$build/$path") >/dev/null 2>&1 &
  pid=$!
  # Waits for the window that must appear; the test's own time limit ends a program that never shows one.
  window=$(xdotool search --sync --onlyvisible --pid "$pid" | sed -n 1p)
  class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
  icon=$(xprop -id "$window" _NET_WM_ICON | sed -n 1p | cut -c1-40)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  [ -n "$wanted" ] && [ "$class" = "$wanted" ] || { echo "$program: window class '$class', StartupWMClass '$wanted'"; fail=1; }
  grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$icon" || { echo "$program: window without an icon"; fail=1; }
done <<'ROWS'
configtool|configtool/configtool
sdanalysis|sdanalysis/sdanalysis
sdanalysis-basic|sdanalysis/sdanalysis-basic
nmeaterm|nmeaterm/nmeaterm
ROWS
exit $fail
