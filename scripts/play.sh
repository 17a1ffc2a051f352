#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window; every
# option goes on to `orchard play` (./scripts/play.sh --level 5). On a
# machine without a display the game says so and writes a screenshot
# instead. The tests, the fuzzer and the benchmarks are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# The same options as scripts/test.sh, so either may run first and the
# README's benchmark command works after both.
echo "configuring the build folder"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORCHARD_BENCH=ON >/dev/null
log=build/play-build.log
echo "building the game (the full output goes to $log)"
# A line at each quarter of the way, from the build's own percentages.
if ! cmake --build build -j"$(nproc)" --target orchard 2>&1 | tee "$log" |
  awk '/^\[ *[0-9]+%\]/ { done = substr($0, 2, 3) + 0
         if (done >= next_mark) { printf "  %d%%\n", done; next_mark = (int(done / 25) + 1) * 25 } }'; then
  echo "the build failed; its errors:" >&2
  grep -E "error|Error" "$log" | head -n 20 >&2
  exit 1
fi
exec ./build/bin/orchard play "$@"
