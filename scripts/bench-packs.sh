#!/usr/bin/env bash
# scripts/bench-packs.sh [--keep DIR]: builds, then has the costliest packs we can make built as
# the game builds a pack at start, each in a process of its own, and reports each one's wall
# time and peak memory, then the slowest and the largest (targets: 2 s and 200 MB). --keep DIR
# keeps the packs made.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}"
cmake -S . -B build >/dev/null
cmake --build build --parallel "$(nproc)" --target scribblot-pack-bench
./build/scribblot-pack-bench "$@"
