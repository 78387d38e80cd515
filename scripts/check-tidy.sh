#!/usr/bin/env bash
# Runs the checks of .clang-tidy over every C++ source of ours that the build compiles (it
# configures build/ for its list of compile commands when there is none) and fails on any
# finding. On Debian or Ubuntu it first installs clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages clang-tidy
[ -f build/compile_commands.json ] || cmake -S . -B build >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The web page is built by another compiler and is not in this list.
ours='/(rules|formats|platform|state|services|gfx|timing|input|studio|puzzles|contestants|match|program|frontends|tools|tests|bench)/'
status=0
run-clang-tidy -p build -quiet -j "$(nproc)" "^$PWD$ours" >"$log" 2>&1 || status=$?
grep -v -e 'warnings generated\.$' -e '^clang-tidy' -e '^$' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy found problems" >&2
  exit 1
fi
echo "clang-tidy: no findings"
