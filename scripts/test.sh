#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the normal and the
# sanitizer (ASan + UBSan) configurations and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=$(nproc)
mapfile -t sources < <(./scripts/sources.sh)
clang-format --dry-run --Werror "${sources[@]}"

# The same options as scripts/play.sh, so either may run first.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORCHARD_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DORCHARD_SANITIZE=ON -DORCHARD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
