#!/usr/bin/env bash
# Builds, then measures what the game costs: CPU time while it waits at a prompt in the window
# (under a virtual display when there is no screen), and the headless driver's speed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
need_packages "${build_packages[@]}" xvfb
cmake -S . -B build
cmake --build build --parallel "$(nproc)"
start_xvfb
# A virtual display has no sound card: let SDL stand one in, so the sound path is measured too.
[ -n "${xvfb_pid:-}" ] && export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
./build/scribblot-bench "$@"
