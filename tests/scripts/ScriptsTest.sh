#!/usr/bin/env bash
# The helper scripts outside a git checkout and on a machine without sudo.
# Usage: ScriptsTest.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# An exported tree: no .git, a configured build folder of any name holding
# generated sources, and a source that is not formatted at all.
tree=$scratch/tree
mkdir -p "$tree/board" "$tree/build/gen" "$tree/my-build/x" "$tree/scripts"
cp "$source_dir/scripts/sources.sh" "$tree/scripts/"
echo 'int a;' >"$tree/board/A.cpp"
echo 'struct B;' >"$tree/board/B.h"
touch "$tree/build/CMakeCache.txt" "$tree/my-build/CMakeCache.txt"
echo 'int   generated ;' >"$tree/build/gen/moc.cpp"
echo 'int   generated ;' >"$tree/my-build/x/moc.cpp"
listed=$(PATH=/usr/bin:/bin GIT_CEILING_DIRECTORIES=$scratch "$tree/scripts/sources.sh")
[ "$listed" = $'board/A.cpp\nboard/B.h' ] || fail "sources outside git: got [$listed]"
# Without git on the PATH at all.
nogit=$scratch/nogit
mkdir "$nogit"
for tool in bash find sed sort dirname command; do
  path=$(command -v "$tool" || true)
  [ -n "$path" ] && [ -x "$path" ] && ln -s "$path" "$nogit/$tool"
done
listed=$(PATH=$nogit "$tree/scripts/sources.sh")
[ "$listed" = $'board/A.cpp\nboard/B.h' ] || fail "sources without git: got [$listed]"

# install-deps as a user, with packages missing and no sudo installed.
bin=$scratch/bin
mkdir "$bin"
for tool in bash grep; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
chmod +x "$bin/id" "$bin/dpkg-query"
set +e
message=$(PATH=$bin bash "$source_dir/scripts/install-deps.sh" 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] || fail "install-deps without sudo: exit $status"
grep -q "sudo is not installed; as root, run:" <<<"$message" || fail "install-deps: [$message]"
grep -q "apt-get install -y --no-install-recommends cmake" <<<"$message" ||
  fail "install-deps names no command: [$message]"

[ "$failures" -eq 0 ] && echo "scripts: all checks passed"
exit "$failures"
