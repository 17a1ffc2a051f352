#!/usr/bin/env bash
# Installs what is missing, builds Orchard and starts it in a window. On a
# machine without a display the game says so and writes a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORCHARD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/bin/orchard play "$@"
