#!/usr/bin/env bash
# The demo: builds the suite, starts the transponder simulator with AIS traffic around it and
# opens configtool connected to it over TCP (127.0.0.1:5101). The simulator's serial line is
# /tmp/brelix2-sim-tty too: Disconnect, type that path into the port list and Connect again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target transponder-sim configtool

link=${BRELIX_DEMO_LINK:-/tmp/brelix2-sim-tty}
state=${BRELIX_DEMO_STATE:-/tmp/brelix2-sim-state.json}
ready=$(mktemp)
build/sim/transponder-sim --tcp 5101 --pty --link "$link" --targets 12 --mmsi 211234560 \
  --state "$state" >"$ready" &
sim=$!
trap 'kill $sim 2>/dev/null || true; rm -f "$ready"' EXIT
# The simulator prints one line once it listens.
for _ in $(seq 1 100); do [ -s "$ready" ] && break; kill -0 $sim || exit 1; sleep 0.1; done
echo "simulator: $(head -1 "$ready")"
build/configtool/configtool --connect 127.0.0.1:5101
