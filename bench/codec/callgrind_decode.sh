#!/usr/bin/env bash
# Instructions per decoded message of the full analysis decode, counted by callgrind over one
# pass of the benchmark log: repeatable where timings on a shared machine are not.
#   bench/codec/callgrind_decode.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
command -v valgrind >/dev/null || { echo "valgrind not found" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/codec/codec_gen_log" "$work/bench.log"
BENCH_CODEC_LOG="$work/bench.log" valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
  --toggle-collect='*DecodeLogOnce*' "$build/bench/codec/bench_codec" \
  --benchmark_filter='^BM_AnalysisDecode$' --benchmark_min_time=0.01 --benchmark_format=json >"$work/bench.txt" 2>"$work/valgrind.txt"
messages=$(grep -o '"messages_per_pass": [0-9.e+]*' "$work/bench.txt" | head -1 | cut -d' ' -f2)
instructions=$(grep -o 'Collected : [0-9]*' "$work/valgrind.txt" | grep -o '[0-9]*$')
awk -v m="$messages" -v i="$instructions" 'BEGIN {
  printf "%d instructions for %d messages: %.0f per message\n", i, m, i / m }'
