#!/usr/bin/env bash
# Builds the tests and what they run with the address and undefined-behaviour sanitizers, then
# with the thread sanitizer (the presets asan and tsan), and runs every test under each. The
# window front end is left out: no test runs it. Warnings are not errors here (the ci build holds
# to that; other optimisation levels warn differently). On Debian or Ubuntu it first
# installs what the build needs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}" ninja-build
jobs=$(nproc)
for preset in asan tsan; do
  echo "== $preset"
  # The presets build with Ninja; a folder left by another generator is started afresh.
  if [ -f "build-$preset/CMakeCache.txt" ] &&
    ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "build-$preset/CMakeCache.txt"; then
    rm -rf "build-$preset"
  fi
  cmake --preset "$preset" >/dev/null
  if ! cmake --build --preset "$preset" --parallel "$jobs" >"build-$preset/build.log" 2>&1; then
    tail -n 60 "build-$preset/build.log" >&2
    exit 1
  fi
  ctest --preset "$preset" --parallel "$jobs"
done
