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
if [ -n "${xvfb_pid:-}" ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then
  # A virtual display comes without a sound card: measure the window once with SDL's stand-in
  # sound device (whose own thread costs more than a real card's), once without sound.
  SDL_AUDIODRIVER=dummy ./build/scribblot-bench --window-only "$@" 2> >(grep -v ALSA >&2)
  SDL_AUDIODRIVER=none ./build/scribblot-bench "$@" 2> >(grep -v -e ALSA -e "no sound" >&2)
else
  ./build/scribblot-bench "$@"
fi
