#!/usr/bin/env bash
# Builds everything (the game, the headless driver, the data set, the tests) and starts the
# game. On Debian or Ubuntu it first installs whatever the build needs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}"
cmake -S . -B build
cmake --build build --parallel "$(nproc)"
exec ./build/scribblot "$@"
