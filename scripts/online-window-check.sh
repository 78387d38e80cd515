#!/usr/bin/env bash
# Checks online play in the window, under a virtual X display: first the window joins, as the
# guest, a room that a headless player hosts on a scribblot-server of 127.0.0.1 (its link from
# the host's standard output); real key events (xdotool) in the window set up the second
# player, which the host's game must see, and the window's picture shows the match. Then the
# window plays a whole match against the page in headless Chromium
# (tests/frontends/online_window_page.mjs), each with real key events. Run after the build
# (scripts/test.sh); it builds the page (scripts/build-web.sh) as scripts/test-web.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
need_packages xvfb xdotool netpbm
# A display of its own: on a shared one (CI's) another program's window may hold the focus or
# bear the same name.
unset DISPLAY
start_xvfb
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  stop_xvfb
}
trap cleanup EXIT
fail() {
  echo "online-window-check: $*" >&2
  for log in "$work"/*.err; do echo "--- $log" >&2; tail -n 20 "$log" >&2; done
  exit 1
}
# waits up to S seconds for a file
await() { for _ in $(seq $(($2 * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done; return 1; }
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

./build/server/scribblot-server --listen 127.0.0.1:0 >"$work/server.out" 2>"$work/server.err" &
pids+=($!)
for _ in $(seq 100); do grep -q "listening on" "$work/server.out" && break; sleep 0.1; done
server=$(sed -n 's/^listening on //p' "$work/server.out")
[ -n "$server" ] || fail "the server did not start"

# The host sets up ANNA and notes each question the window's player is to answer.
cat >"$work/host.script" <<'EOF'
until-text AGAINST THE COMPUTER?
key right
key enter
until-text MALE OR FEMALE CONTESTANT?
key enter
until-text ANOTHER PLAYER?
key right
key enter
until-text YOUR NAME
type ANNA
key enter
until-text PLAYER 2
until-text MALE OR FEMALE CONTESTANT?
shot sex
until-text ANOTHER PLAYER?
shot figure
until-text YOUR NAME
shot name
until-text "ANNA, PRESS ENTER TO BEGIN" 3600
shot begun
wait 600
EOF
timeout 120 ./build/scribblot-headless --data build/data --state "$work/host" --real-time \
  --host "$server" --script "$work/host.script" >"$work/host.out" 2>"$work/host.err" &
pids+=($!)
for _ in $(seq 100); do grep -q "guest code" "$work/host.out" && break; sleep 0.1; done
link=$(sed -n 's/^invite: \([^ ]*\) .*/\1/p' "$work/host.out")
[ -n "$link" ] || fail "the host told no link"

timeout 120 ./build/scribblot --data build/data --state "$work/window" --window --join "$link" \
  --screenshot-after 40 "$work/window.png" >"$work/window.out" 2>"$work/window.err" &
game=$!
pids+=($game)
window=$(find_window SCRIBBLOT) || fail "the window did not open"
# A player reads the question before answering: a key that comes while the window's game is
# still putting the question up (it may be a few frames behind the host's) is cleared with the
# keys before it, as at one PC.
press() {
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" --delay 150 "$@"
}
await "$work/host/sex.png" 60 || fail "the match did not reach the second player's set-up"
press Right Return
await "$work/host/figure.png" 20 || fail "the window's FEMALE did not reach the host's game"
press Right Return
await "$work/host/name.png" 20 || fail "the window's figure did not reach the host's game"
sleep 1
xdotool type --window "$window" --delay 120 "ZOE"
press Return
await "$work/host/begun.png" 20 || fail "the window's name did not reach the host's game"
echo "online-window-check: the window's keys set up the second player in the host's game"

wait "$game" || fail "the window ended with status $?"
[ -f "$work/window.png" ] || fail "the window wrote no picture"
pngtopnm "$work/window.png" >"$work/window.ppm"
colours=$(ppmhist -noheader "$work/window.ppm" | awk '$1 + $2 + $3 > 0' | wc -l)
[ "$colours" -ge 3 ] || fail "the window shows no match ($colours colours)"
cp "$work/window.png" build/online-window.png
echo "online-window-check: the window shows the match (build/online-window.png)"
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
pids=()

scripts/build-web.sh
cmake --build build --parallel "$(nproc)" --target web-fixture-puzzles >/dev/null
source scripts/lib/browser.sh
need_browser
timeout 900 node tests/frontends/online_window_page.mjs
