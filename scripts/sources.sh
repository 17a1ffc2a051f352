#!/usr/bin/env bash
# Lists the C++ sources of the tree, one a line, for the format check. In a
# git checkout these are the tracked files; in an exported tree (no git, or
# no repository) every .cpp and .h outside the build folders, which hold
# CMake's generated sources.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if command -v git >/dev/null 2>&1 && git rev-parse --show-toplevel >/dev/null 2>&1 &&
  [ "$(git rev-parse --show-toplevel)" = "$(pwd -P)" ]; then
  git ls-files '*.cpp' '*.h'
  exit 0
fi

# A build folder is any folder holding a CMakeCache.txt, whatever its name.
prune=()
while IFS= read -r cache; do
  prune+=(-path "$(dirname "$cache")" -prune -o)
done < <(find . -name CMakeCache.txt -not -path './.git/*')
find . "${prune[@]}" -path ./.git -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
  sed 's|^\./||' | sort
