#!/usr/bin/env bash
# scripts/test.sh [PRESET]: builds everything with the CMake preset (default dev, into build/ with
# warnings as errors; CI gives ci) and runs every test. On Debian or Ubuntu it first installs
# what the build and the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}" netpbm ffmpeg
preset=${1:-dev}
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
