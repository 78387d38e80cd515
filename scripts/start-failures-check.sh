#!/usr/bin/env bash
# The failures that end a start, as a player started from the desktop menu meets them, with no
# terminal: without a display the game and the maker say "no display" and end at once (instead
# of running unseen), a state folder the game cannot use is shown in a message box on the
# display as well as on standard error, a window in the settings smaller than the game's
# picture is refused, named, and the window opened at its first size, and one larger than the
# screen opens no larger than the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
# The message box draws its text in a core X font, which a bare virtual display lacks.
need_packages xvfb x11-utils xfonts-base netpbm
[ -x build/scribblot ] && [ -x build/scribblot-draw ] || { echo "build the game first" >&2; exit 1; }

work=$(mktemp -d)
game=
finish() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "start-failures-check: $*" >&2
  exit 1
}

for program in scribblot scribblot-draw; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "build/$program" --help >/dev/null
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "build/$program" \
    2>"$work/errors" || status=$?
  [ "$status" -eq 1 ] || fail "$program without a display ended with status $status, not 1"
  grep -q "^$program: no display$" "$work/errors" || fail "$program did not say \"no display\""
done
echo "without a display: \"no display\", status 1"

start_xvfb
touch "$work/not-a-folder"
SDL_AUDIODRIVER=dummy build/scribblot --state "$work/not-a-folder" 2>"$work/errors" &
game=$!
box=
for _ in $(seq 100); do
  box=$(xwininfo -root -tree | grep '"SCRIBBLOT!"') && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box for a state folder that is a file"
grep -q "is not a folder" "$work/errors" || fail "the problem is not on standard error"
kill "$game"
wait "$game" 2>/dev/null || true
game=
echo "a state folder that is a file: a message box and standard error"

mkdir -p "$work/config/scribblot" "$work/state"
echo "window = 100x50" >"$work/config/scribblot/settings"
XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy timeout 60 build/scribblot --state "$work/state" \
  --screenshot-after 2 "$work/shot.png" 2>"$work/errors" || fail "the game did not start"
grep -q "the window 100x50 is smaller than the game's picture, 320x200" "$work/errors" ||
  fail "a window smaller than the picture is not named"
pngtopnm "$work/shot.png" >"$work/shot.ppm"
size=$(pnmfile "$work/shot.ppm" | sed 's/.*raw, //; s/ *maxval.*//')
[ "$size" = "960 by 720" ] || fail "the window opened at $size, not at its first size"
echo "a window of 100x50 in the settings: refused and named; the window opened at $size"

echo "window = 16384x16384" >"$work/config/scribblot/settings"
XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy timeout 60 build/scribblot --state "$work/state" \
  --screenshot-after 2 "$work/shot.png" 2>"$work/errors" || fail "the game did not start"
pngtopnm "$work/shot.png" >"$work/shot.ppm"
size=$(pnmfile "$work/shot.ppm" | sed 's/.*raw, //; s/ *maxval.*//')
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
read -r width height < <(echo "$size" | awk '{print $1, $3}')
if [ "$width" -gt "$screen_width" ] || [ "$height" -gt "$screen_height" ]; then
  fail "a window of 16384x16384 in the settings opened at $size, larger than the screen"
fi
echo "a window of 16384x16384 in the settings: opened at $size, within the screen"
