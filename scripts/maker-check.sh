#!/usr/bin/env bash
# Checks the puzzle maker's window end to end under a virtual X display: a puzzle typed and
# drawn with the mouse (freehand, and straight with Shift) is saved as a pack, which the game then builds and
# draws first in a match. Run after the build (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
need_packages xvfb xdotool
start_xvfb
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT

./build/scribblot-draw --data build/data "$work/pack" &
maker=$!
window=$(find_window "puzzle maker") ||
  { echo "maker-check: the maker's window did not open" >&2; exit 1; }
# The window is 960 x 720: a pad pixel (x, y) is at (2x, 2.4y).
xdotool type --window "$window" --delay 20 "TEST TUBE"
xdotool mousemove --window "$window" 300 96 mousedown 1
for y in 120 150 180 210 240; do xdotool mousemove --window "$window" 300 "$y"; done
xdotool mousemove --window "$window" 320 250 mousemove --window "$window" 340 240
for y in 210 180 150 120 96; do xdotool mousemove --window "$window" 340 "$y"; done
xdotool mouseup 1
# With Shift held, a straight line from the press to the release, wherever the pointer goes.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 400 120 keydown Shift_L mousedown 1
xdotool mousemove --window "$window" 440 200 mousemove --window "$window" 480 120 mouseup 1 keyup Shift_L
sleep 0.3
xdotool key --window "$window" ctrl+s
sleep 0.5
kill "$maker"
wait "$maker" 2>/dev/null || true

grep -q "^TEST TUBE | own/test-tube-1 pad$" "$work/pack/speed.txt" || {
  echo "maker-check: the drawn puzzle was not saved as playable" >&2
  exit 1
}
grep -q '<polyline points="200,50 240,50" />' "$work/pack/strokes/test-tube-1.svg" || {
  echo "maker-check: the line drawn with Shift is not straight" >&2
  cat "$work/pack/strokes/test-tube-1.svg" >&2
  exit 1
}
# A two-player match whose regular rounds nobody solves: the speed round's first puzzle must
# be the pack's, so its answer is taken at once.
{
  cat <<'SCRIPT'
until-text AGAINST THE COMPUTER?
key right
key enter
SCRIPT
  for name in ANNA BEN; do
    printf 'until-text MALE OR FEMALE CONTESTANT?\nkey enter\nuntil-text ANOTHER PLAYER?\n'
    printf 'key right\nkey enter\nuntil-text YOUR NAME\ntype %s\nkey enter\n' "$name"
  done
  for _ in 1 2 3 4 5 6 7; do
    printf 'until-text PRESS ENTER TO BEGIN 7200\nkey enter\nuntil-text TYPE THE ANSWER BELOW\n'
  done
  printf 'type TEST TUBE\nkey enter\nuntil-text CORRECT ANSWER! 120\n'
} >"$work/match.script"
if ! ./build/scribblot-headless --data build/data --state "$work/state" --pack "$work/pack" \
  --script "$work/match.script" 2>"$work/errors" || grep -q "not played" "$work/errors"; then
  echo "maker-check: the game did not play the pack's puzzle first:" >&2
  cat "$work/errors" >&2
  exit 1
fi
echo "maker-check: a puzzle drawn in the maker's window is played first by the game"
