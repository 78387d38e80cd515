#!/usr/bin/env bash
# Checks that a match played in the window is kept as a replay that plays back to the same end:
# under a virtual X display, real key events (xdotool) set up a match against the computer and
# play into its first turn, then the game is quit; the replay the window left in the state
# folder must play back headless to its recorded end hashes, and in the window too, run at eight
# times the pace (Tab) and paused (Space) on the way, without writing a file. Run after the
# build (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
need_packages xvfb xdotool
start_xvfb
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT

export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
# The game's window, focused.
game_window() {
  window=$(find_window SCRIBBLOT) || { echo "window-replay-check: the window did not open" >&2; exit 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
./build/scribblot --data build/data --state "$work/state" --window &
game=$!
game_window
press() { xdotool key --window "$window" --delay 120 "$@"; sleep 0.4; }
sleep 4  # the title
press Return          # against the computer: YES
press Return          # male
press Right Return    # another figure: NO
xdotool type --window "$window" --delay 90 "ANNA"
press Return
sleep 3
press Return          # press Enter to begin, or whatever the screen waits for
xdotool type --window "$window" --delay 90 "A GUESS"
press Return
sleep 2
xdotool key --window "$window" --delay 300 Escape Return 2>/dev/null || true  # quit
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -TERM "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true

replay=$(ls "$work"/state/replays/*.replay 2>/dev/null | head -1)
[ -n "$replay" ] || { echo "window-replay-check: the window kept no replay" >&2; exit 1; }
./build/scribblot-headless --data build/data --state "$work/watcher" --replay "$replay" || {
  echo "window-replay-check: the window's replay did not play back as recorded" >&2
  exit 1
}

mkdir "$work/watching"
./build/scribblot --data build/data --state "$work/watching" --window --replay "$replay" &
game=$!
game_window
xdotool key --window "$window" Tab space
sleep 3
kill -0 "$game" 2>/dev/null || { echo "window-replay-check: Space did not pause the replay" >&2; exit 1; }
xdotool key --window "$window" space
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
  kill "$game"
  echo "window-replay-check: the replay in the window did not end at eight times the pace" >&2
  exit 1
fi
wait "$game" || { echo "window-replay-check: the window's playback differs" >&2; exit 1; }
[ -z "$(find "$work/watching" -type f)" ] || {
  echo "window-replay-check: watching a replay wrote into the state folder:" >&2
  find "$work/watching" -type f >&2
  exit 1
}
echo "window-replay-check: a match played in the window plays back as recorded, headless and in the window ($(stat -c %s "$replay") bytes)"
