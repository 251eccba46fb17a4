#!/usr/bin/env bash
# Renews the README's pictures in docs/screenshots: configtool connected to the simulator (Static
# data, Received data, Target Plot) and sdanalysis with its details and the Reception window after
# a run over a log recorded from the simulator's generated traffic. Everything runs on a private
# virtual display (Xvfb); the pictures are stored as small palette PNGs.
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
for tool in Xvfb xdotool import convert nc; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice cmake --build "$build" -j2 --target transponder-sim configtool sdanalysis-shots

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$tmp/display")" QT_QPA_PLATFORM=xcb HOME="$tmp/home"
mkdir -p "$HOME"

# The simulator on a free TCP port, 12 vessels around; its ready line names the port.
"$build/sim/transponder-sim" --tcp 0 --targets 12 --mmsi 211234560 --seed 7 >"$tmp/ready" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$tmp/ready" ] && break; sleep 0.1; done
port=$(grep -oE '"tcp":[0-9]+' "$tmp/ready" | cut -d: -f2)
[ -n "$port" ] || { echo "screenshots: the simulator did not start" >&2; exit 1; }

# Its output stream, recorded as an SD card would log it, feeds sdanalysis below.
mkdir -p "$tmp/SD"
nc 127.0.0.1 "$port" >"$tmp/SD/LOG0001.LOG" </dev/null &
pids+=($!)

"$build/configtool/configtool" --connect "127.0.0.1:$port" >/dev/null 2>&1 &
pids+=($!)
window=$(xdotool search --sync --name '^Brelix2 Programming Tool')
# Long enough for the read of the settings and a full round of the vessels' reports.
sleep 25
mkdir -p "$out"
shot() { import -window "$window" "$tmp/$1"; }
shot configtool-static.png
xdotool windowfocus --sync "$window"
for _ in 1 2 3; do xdotool key --window "$window" ctrl+Tab; done
sleep 1
shot configtool-received.png
xdotool key --window "$window" ctrl+Tab
sleep 2
shot configtool-plot.png

# One more minute of traffic in the log, then the analysis of it.
sleep 35
"$build/sdanalysis/sdanalysis-shots" "$tmp/SD" "$tmp"

for picture in configtool-static configtool-received configtool-plot sdanalysis sdanalysis-reception; do
  convert "$tmp/$picture.png" -strip +dither -colors 64 "PNG8:$out/$picture.png"
done
du -ch "$out"/*.png | tail -1
