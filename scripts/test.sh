#!/usr/bin/env bash
# Builds everything and runs every test. On Debian or Ubuntu it first installs what the build
# and the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}" netpbm
cmake -S . -B build
cmake --build build --parallel "$(nproc)"
cd build
ctest --output-on-failure --parallel "$(nproc)"
