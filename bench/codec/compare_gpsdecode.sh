#!/usr/bin/env bash
# aisdecode against gpsdecode (Debian gpsd-clients) on the same generated log, both writing JSON
# to /dev/null, alternating the two commands for a few rounds. Prints lines/s of each and the ratio
# of the best rounds.
#   bench/codec/compare_gpsdecode.sh [BUILD_DIR] [ROUNDS] [LINES]
# AISDECODE_ARGS and GPSDECODE_ARGS give the two programs options (compare_gpsd_json.sh).
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
lines=${3:-1000000}
command -v gpsdecode >/dev/null || { echo "gpsdecode not found (apt-get install gpsd-clients)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/bench.log"
"$build/bench/codec/codec_gen_log" "$log" "$lines"
aisdecode="$build/tools/aisdecode/aisdecode"
read -r -a aisdecode_args <<<"${AISDECODE_ARGS:-}"
read -r -a gpsdecode_args <<<"${GPSDECODE_ARGS:-}"

seconds() { # runs "$@" with the log on standard input, prints wall seconds
  local t0 t1
  t0=$(date +%s.%N)
  "$@" <"$log" >/dev/null
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }'
}

best_a=999999; best_g=999999
for r in $(seq 1 "$rounds"); do
  a=$(seconds "$aisdecode" "${aisdecode_args[@]}")
  g=$(seconds gpsdecode "${gpsdecode_args[@]}")
  printf 'round %d: aisdecode %s %.3f s, gpsdecode %s %.3f s\n' "$r" "${AISDECODE_ARGS:-}" "$a" "${GPSDECODE_ARGS:-}" "$g"
  best_a=$(awk -v x="$a" -v y="$best_a" 'BEGIN { print (x < y ? x : y) }')
  best_g=$(awk -v x="$g" -v y="$best_g" 'BEGIN { print (x < y ? x : y) }')
done
printf 'lines: %d (%d bytes)\n' "$lines" "$(stat -c %s "$log")"
awk -v n="$lines" -v a="$best_a" -v g="$best_g" 'BEGIN {
  printf "aisdecode: %.0f lines/s\ngpsdecode: %.0f lines/s\nratio: %.1fx\n", n / a, n / g, g / a }'
