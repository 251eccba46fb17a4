#!/usr/bin/env bash
# Robustness: the unit tests of the codec and of the window-free Qt Core libraries under
# ASan+UBSan, then each fuzz target for a bounded time, its corpus seeded from tests/fixtures
# and the simulator's output.
#   FUZZ_SECONDS=600 scripts/robustness.sh        a longer run by hand (per target)
#   FUZZ_TARGETS="fuzz_link fuzz_profile" ...     only these targets
#   FUZZ_ONLY=1 scripts/robustness.sh             skip the unit tests (build and fuzz only)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBRELIX_BUILD_BENCH=OFF -DBRELIX_SANITIZE=ON -DBRELIX_FUZZ=ON >/dev/null

fuzz_dirs=(build-asan/codec/fuzz build-asan/fuzz)
all_targets=(fuzz_sentence fuzz_logline fuzz_decoders
             fuzz_link fuzz_update fuzz_profile fuzz_logindex fuzz_evaluation fuzz_simcommand)
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"

# Only the sanitized libraries, their tests and the fuzz targets: no windows, no programs.
if [ "${FUZZ_ONLY:-0}" = 1 ]; then
  cmake --build build-asan -j "$JOBS" --target "${targets[@]}" brelix-fuzz-seeds
else
  cmake --build build-asan -j "$JOBS" --target sanitize_tests "${targets[@]}" brelix-fuzz-seeds
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" -R "$(cat build-asan/sanitize_tests.regex)"
fi

# Seeds: the fixtures, and a minute of the simulator's output (500 vessels) in virtual time.
seeds=build-asan/fuzz-seeds
if [ ! -f "$seeds/sim.log" ]; then
  mkdir -p "$seeds"
  scripts/fuzz_seeds.sh build-asan "$seeds"
fi

secs=${FUZZ_SECONDS:-20}
for t in "${targets[@]}"; do
  f=""
  for d in "${fuzz_dirs[@]}"; do [ -x "$d/$t" ] && f="$d/$t"; done
  [ -n "$f" ] || { echo "fuzz: $t was not built" >&2; exit 1; }
  corpus="build-asan/fuzz-corpus/$t"
  mkdir -p "$corpus" "$seeds/$t"
  echo "fuzz: $t for ${secs}s"
  # -rss_limit_mb: the Qt targets hold the Qt libraries and a scan's buffers. A crash leaves
  # its input as crash-*/leak-*/timeout-* in the working directory and fails the run.
  log="build-asan/fuzz-corpus/$t.log"
  status=0
  nice "$f" -max_total_time="$secs" -max_len=8192 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$corpus-" \
    "$corpus" "$seeds/$t" >"$log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units|^Done" "$log" || true
  if [ "$status" != 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: $t failed (status $status)" >&2
    exit 1
  fi
done
