#!/usr/bin/env bash
# Seeds the fuzz corpora: BUILD/fuzz/brelix-fuzz-seeds writes the simulator's output and the
# command and file samples; the fixtures add real logs, cut to the fuzzers' input size.
#   scripts/fuzz_seeds.sh BUILD OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 out=$2
"$build/fuzz/brelix-fuzz-seeds" "$out"
mkdir -p "$out/fuzz_logline" "$out/fuzz_decoders"
n=0
for log in tests/fixtures/nmea-samples/*.log tests/fixtures/aisdecode/input.log tests/fixtures/sdanalysis/*.log; do
  [ -f "$log" ] || continue
  n=$((n + 1))
  for t in fuzz_link fuzz_logindex fuzz_evaluation fuzz_sentence; do
    head -c 6000 "$log" >"$out/$t/fixture$n"
  done
  head -n 200 "$log" | split -l 1 - "$out/fuzz_logline/fixture${n}_"
  head -n 200 "$log" | grep -o '![A-Z][A-Z]VD[MO],[^*]*' | cut -d, -f6 | head -50 |
    split -l 1 - "$out/fuzz_decoders/fixture${n}_" || true
done
