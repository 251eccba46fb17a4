#!/usr/bin/env bash
# Sets up, checks the include layers, builds and runs every test: the main Release build with
# CTest (hardened like the package), the Debian package under scripts/check_package.sh, then the
# codec and the window-free libraries under AddressSanitizer/UndefinedBehaviorSanitizer and a short
# run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# A wrong include fails here, before the long build.
scripts/check_layers.sh

JOBS=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELIX_HARDENING=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"
scripts/check_package.sh build

if [ "${BRELIX_SKIP_ROBUSTNESS:-0}" != 1 ]; then
  scripts/robustness.sh
fi
