#!/usr/bin/env bash
# Codec robustness: unit tests under ASan+UBSan, then each fuzz target for a bounded time.
#   FUZZ_SECONDS=600 scripts/robustness.sh   for a longer run by hand
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBRELIX_BUILD_GUI=OFF -DBRELIX_BUILD_BENCH=OFF -DBRELIX_SANITIZE=ON -DBRELIX_FUZZ=ON >/dev/null
cmake --build build-asan -j "$JOBS"
ctest --test-dir build-asan --output-on-failure -j "$JOBS" -L codec

secs=${FUZZ_SECONDS:-20}
for f in build-asan/codec/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  corpus="build-asan/fuzz-corpus/$(basename "$f")"
  mkdir -p "$corpus"
  echo "fuzz: $(basename "$f") for ${secs}s"
  "$f" -max_total_time="$secs" -max_len=2048 -timeout=5 "$corpus" 2>&1 | tail -2
done
