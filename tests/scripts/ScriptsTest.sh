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

# play.sh builds the game alone, in a few lines, and hands its options on;
# a failed build shows its errors and stops. Stand-ins for cmake, the
# package check and the game record what they were asked.
game=$scratch/game
mkdir -p "$game/scripts" "$game/build/bin" "$game/fake"
cp "$source_dir/scripts/play.sh" "$game/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$game/scripts/install-deps.sh"
printf '#!/bin/sh\necho "orchard $*" >"%s/ran"\n' "$game" >"$game/build/bin/orchard"
cat >"$game/fake/cmake" <<FAKE
#!/bin/sh
echo "cmake \$*" >>"$game/cmake-calls"
case "\$*" in *--build*) ;; *) exit 0 ;; esac
i=1
while [ \$i -le 200 ]; do printf "[%3d%%] Building CXX object board/f%d.cpp.o\\n" \$((i / 2)) \$i; i=\$((i + 1)); done
[ -n "\${FAIL_BUILD:-}" ] && { echo "board/f3.cpp:1:1: error: expected ';'"; exit 2; }
exit 0
FAKE
chmod +x "$game/scripts/install-deps.sh" "$game/build/bin/orchard" "$game/fake/cmake"
output=$(PATH=$game/fake:$PATH bash "$game/scripts/play.sh" --level 5 2>&1)
grep -q -- "--build build .*--target orchard" "$game/cmake-calls" ||
  fail "play.sh builds more than the game: $(cat "$game/cmake-calls")"
[ "$(wc -l <<<"$output")" -le 8 ] || fail "play.sh printed $(wc -l <<<"$output") lines: [$output]"
[ "$(cat "$game/ran" 2>/dev/null)" = "orchard play --level 5" ] ||
  fail "play.sh ran [$(cat "$game/ran" 2>/dev/null)]"
rm -f "$game/ran"
set +e
output=$(FAIL_BUILD=1 PATH=$game/fake:$PATH bash "$game/scripts/play.sh" 2>&1)
status=$?
set -e
[ "$status" -ne 0 ] || fail "play.sh goes on after a failed build"
grep -q "error: expected ';'" <<<"$output" || fail "play.sh hides the build's error: [$output]"
[ ! -e "$game/ran" ] || fail "play.sh started the game after a failed build"

[ "$failures" -eq 0 ] && echo "scripts: all checks passed"
exit "$failures"
