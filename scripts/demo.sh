#!/usr/bin/env bash
# The demo: builds the suite, starts the transponder simulator with some AIS traffic and opens
# configtool. Connect to the simulator over TCP (127.0.0.1, port 5101) or its pseudo-terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target transponder-sim configtool

link=${BRELIX_DEMO_LINK:-/tmp/brelix2-sim-tty}
build/sim/transponder-sim --tcp 5101 --pty --link "$link" --targets 12 --stdin-exit < <(tail -f /dev/null) &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
echo "simulator: TCP 127.0.0.1:5101, serial $link"
build/configtool/configtool
