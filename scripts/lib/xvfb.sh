# start_xvfb: starts a virtual X display unless one is set, exports DISPLAY and stops the server
# when the calling script exits.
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
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
}
