#!/usr/bin/env bash
# Installs what is missing, builds Tervalo with its data folder and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVALO_BENCH=OFF
cmake --build build -j "$(nproc)" --target Tervalo housecalc dati
exec ./build/bin/Tervalo "$@"
