#!/usr/bin/env bash
# scripts/kill-test.sh [KILLS]: builds, then kills the headless driver KILLS times (default
# 400) at random moments of a two-player match, and checks each time that the champion list
# and the mark files are the old ones or new ones, whole, and that the game then starts on them
# without a complaint. See robustness/kill_test.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}"
cmake -S . -B build >/dev/null
cmake --build build --parallel "$(nproc)" --target scribblot-kill-test
./build/scribblot-kill-test --kills "${1:-400}"
