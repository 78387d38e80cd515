#!/usr/bin/env bash
# scripts/check-includes.sh [FOLDER...]: refuses an include written with a ".." ("../x.h",
# "a/../b.h"): it climbs out of the folder the build lets a library see, past the layers. Looks
# at the C and C++ files below each FOLDER (default: the tree) and names each such include.
set -euo pipefail
[ $# -gt 0 ] || set -- "$(dirname "$0")/.."
found=$(find "$@" \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) -print0 |
  xargs -0 -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?\.\.(/|[">])' \
  /dev/null || true)
if [ -n "$found" ]; then
  echo "includes that climb out of their folder with \"..\" (write the folder's name instead):"
  echo "$found"
  exit 1
fi
