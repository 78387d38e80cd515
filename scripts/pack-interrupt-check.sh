#!/usr/bin/env bash
# Checks under a virtual X display that the window ends at once, while a pack is being built,
# when it is closed, on SIGTERM and on Ctrl-C (SIGINT). The build is held for as long as the
# check needs by a FIFO in the place of one of the data set's puzzle files, which the pack is
# mixed with. Run after the build (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
need_packages xvfb xdotool libx11-dev
start_xvfb
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT
# Background jobs of a script ignore SIGINT unless job control is on.
set -m

# Closing a window is a WM_DELETE_WINDOW message from the window manager; there is none here,
# so a small program sends it.
cat >"$work/close-window.c" <<'C'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc != 2) return 1;
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = strtoul(argv[1], NULL, 0);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
C
cc -o "$work/close-window" "$work/close-window.c" -lX11

cp -r build/data "$work/data"
rm "$work/data/FKEYS.VCT"
mkfifo "$work/data/FKEYS.VCT"
mkdir -p "$work/pack/strokes"
echo 'KITE | own/kite pad' >"$work/pack/speed.txt"
echo '<svg viewBox="0 0 320 200"><polyline points="150,30 180,70 150,110"/></svg>' \
  >"$work/pack/strokes/kite.svg"

for how in close TERM INT; do
  XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy ./build/scribblot --data "$work/data" \
    --state "$work/state" --pack "$work/pack" 2>"$work/errors" &
  game=$!
  window=$(find_window SCRIBBLOT) ||
    { echo "pack-interrupt-check: the window did not open" >&2; exit 1; }
  sleep 0.5
  if [ "$how" = close ]; then "$work/close-window" "$window"; else kill -"$how" "$game"; fi
  for _ in $(seq 20); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$game" 2>/dev/null; then
    kill -KILL "$game"
    echo "pack-interrupt-check: $how did not end the game within a second while a pack built" >&2
    exit 1
  fi
  status=0
  wait "$game" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "pack-interrupt-check: $how ended the game with status $status:" >&2
    cat "$work/errors" >&2
    exit 1
  fi
done
echo "pack-interrupt-check: closing the window, SIGTERM and SIGINT end the game while a pack builds"
