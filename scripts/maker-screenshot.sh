#!/usr/bin/env bash
# Makes the README's picture of the puzzle maker, docs/maker.png: scribblot-draw opens a copy of
# the example pack under a virtual X display, moves to its regular puzzle HOUSE BOAT and writes
# its window. Run scripts/build.sh (or the plain build) first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
need_packages xvfb xdotool
start_xvfb
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT
cp -r examples/first-pack "$work/first-pack"
./build/scribblot-draw --data build/data "$work/first-pack" --screenshot-after 2 "$PWD/docs/maker.png" &
maker=$!
# The window shows the pack's first puzzle; the second, HOUSE BOAT, has two pictures.
window=$(find_window "puzzle maker") || { echo "the maker's window did not open" >&2; exit 1; }
xdotool key --window "$window" Next
wait "$maker"
echo "wrote docs/maker.png"
