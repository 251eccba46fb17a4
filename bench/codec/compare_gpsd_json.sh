#!/usr/bin/env bash
# aisdecode --format gpsd against gpsdecode -j (Debian gpsd-clients): the same JSON from both, on
# the same generated log, written to /dev/null, one process (one core) each, alternating rounds.
#   bench/codec/compare_gpsd_json.sh [BUILD_DIR] [ROUNDS] [LINES]
AISDECODE_ARGS="--format gpsd" GPSDECODE_ARGS="-j" exec "$(dirname "$0")/compare_gpsdecode.sh" "$@"
