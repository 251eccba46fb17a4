#!/usr/bin/env bash
# The demo: builds the suite, starts the transponder simulator with AIS traffic around it and
# opens configtool. In configtool connect over TCP (IP 127.0.0.1, port 5101) or type the
# simulator's serial line /tmp/brelix2-sim-tty into the port list, then press "Connect".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target transponder-sim configtool

link=${BRELIX_DEMO_LINK:-/tmp/brelix2-sim-tty}
state=${BRELIX_DEMO_STATE:-/tmp/brelix2-sim-state.json}
build/sim/transponder-sim --tcp 5101 --pty --link "$link" --targets 12 --mmsi 211234560 \
  --state "$state" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
echo "simulator: TCP 127.0.0.1:5101, serial line $link"
# configtool finds its pictures in the folder it is started from.
cd build/configtool
./configtool
