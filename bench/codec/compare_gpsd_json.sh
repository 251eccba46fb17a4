#!/usr/bin/env bash
# aisdecode --format gpsd against gpsdecode -j (Debian gpsd-clients) on the same generated log:
# the same JSON from both, written to /dev/null, one process each (one core), the two commands
# alternating for a few rounds. Prints the seconds of each round, lines/s of the best rounds and
# the ratio.
#   bench/codec/compare_gpsd_json.sh [BUILD_DIR] [ROUNDS] [LINES]
set -euo pipefail
build=${1:-build}
rounds=${2:-3}
lines=${3:-1000000}
command -v gpsdecode >/dev/null || { echo "gpsdecode not found (apt-get install gpsd-clients)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/bench.log"
"$build/bench/codec/codec_gen_log" "$log" "$lines"
aisdecode="$build/tools/aisdecode/aisdecode"

seconds() { # runs "$@" with the log on standard input, prints wall seconds
  local t0 t1
  t0=$(date +%s.%N)
  "$@" <"$log" >/dev/null
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }'
}

best_a=999999; best_g=999999
for r in $(seq 1 "$rounds"); do
  a=$(seconds "$aisdecode" --format gpsd)
  g=$(seconds gpsdecode -j)
  printf 'round %d: aisdecode --format gpsd %.3f s, gpsdecode -j %.3f s\n' "$r" "$a" "$g"
  best_a=$(awk -v x="$a" -v y="$best_a" 'BEGIN { print (x < y ? x : y) }')
  best_g=$(awk -v x="$g" -v y="$best_g" 'BEGIN { print (x < y ? x : y) }')
done
printf 'lines: %d (%d bytes), AIS objects: %d\n' "$lines" "$(stat -c %s "$log")" "$("$aisdecode" --format gpsd <"$log" | wc -l)"
awk -v n="$lines" -v a="$best_a" -v g="$best_g" 'BEGIN {
  printf "aisdecode --format gpsd: %.0f lines/s\ngpsdecode -j: %.0f lines/s\nratio: %.1fx\n", n / a, n / g, g / a }'
