#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 600
# The toolkit and window tests once more at device pixel ratio 2, where every
# image on screen has twice the pixels each way.
QT_SCALE_FACTOR=2 ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 600 -L finestre

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the fuzz targets from their seed corpus (a fixed seed keeps the run repeatable).
FUZZ_SEED="${FUZZ_SEED:-20261231}" bash scripts/robustezza.sh
