# start_xvfb: starts a virtual X display unless one is set and exports DISPLAY. The server is
# stopped when the calling script exits; a script with an EXIT trap of its own calls stop_xvfb
# in it (its trap is kept, not replaced).
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local display
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
  [ -n "$(trap -p EXIT)" ] || trap stop_xvfb EXIT
}

# stop_xvfb: stops the server start_xvfb started, if it started one. (A bare `kill` of an empty
# or zero pid would signal the whole process group, the caller's callers included.)
stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}

# find_window NAME: prints the id of the first window whose name holds NAME, waiting up to 30
# seconds for it; fails when none opens.
find_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  return 1
}
