#!/usr/bin/env bash
# Checks that every C++ file of ours is laid out as .clang-format says; lists those that are not
# and fails. `scripts/check-format.sh --fix` rewrites them instead. On Debian or Ubuntu it first
# installs clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages clang-format
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:third_party/')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  echo "${#unformatted[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "all ${#files[@]} files are formatted"
