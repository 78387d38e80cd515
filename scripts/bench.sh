#!/usr/bin/env bash
# Builds, then measures what the game costs: the CPU time each thread of the window uses while
# it waits at its first prompt, silent and with the title music (under a virtual display when
# there is no screen), and the headless driver's speed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
need_packages "${build_packages[@]}" xvfb xdotool
cmake -S . -B build
cmake --build build --parallel "$(nproc)"
start_xvfb
# A virtual display comes without a sound card: SDL's stand-in device plays the sound, so the
# audio thread runs as it would on a card.
if [ -n "${xvfb_pid:-}" ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then export SDL_AUDIODRIVER=dummy; fi
./build/scribblot-bench "$@" 2> >(grep -v ALSA >&2)
