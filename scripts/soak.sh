#!/usr/bin/env bash
# scripts/soak.sh [MATCHES]: builds, then plays MATCHES two-player matches (default 100) in one
# folder, ten to a run of the headless driver, and checks that the champion list and the mark
# files stay whole, that no puzzle comes back before its supply runs out, and that memory stays
# flat. See robustness/soak.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}"
cmake -S . -B build >/dev/null
cmake --build build --parallel "$(nproc)" --target scribblot-soak
./build/scribblot-soak --matches "${1:-100}"
