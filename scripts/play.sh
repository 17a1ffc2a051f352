#!/usr/bin/env bash
# Installs what is missing, builds Orchard and starts it in a window. On a
# machine without a display the game says so and writes a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# The same options as scripts/test.sh, so either may run first and the
# README's benchmark command works after both.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORCHARD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/bin/orchard play "$@"
