#!/usr/bin/env bash
# Builds, then measures online play with two headless players at the game's own pace
# (--real-time) playing the whole test match (tests/frontends/online/*.script, about four
# minutes) on a scribblot-server of 127.0.0.1; both matches run at once:
#  1. the input delay: with nothing between the machines (a round trip far under the delay),
#     each player's key enters the other machine at most one input delay after it was pressed
#     (--key-times); prints the median and the largest, each way;
#  2. stalls: with 150 ms of delay and 30 ms of jitter between the machines (the fault proxy in
#     front of the server, 75 ms and 15 ms on each of a message's two legs, reordering), no wait
#     for the other player longer than 100 ms in the whole match (--stalls).
# Exits 1 when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}"
cmake -S . -B build >/dev/null
cmake --build build --parallel "$(nproc)" --target scribblot-headless scribblot-server \
  scribblot-fault-proxy scribblot-online-fixture >/dev/null
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "bench-online: $*" >&2
  exit 1
}
./build/scribblot-online-fixture "$work/data"

# listening FILE: the address a program printed first ("listening on http://...")
listening() {
  for _ in $(seq 100); do
    grep -q "^listening on " "$1" 2>/dev/null && break
    sleep 0.1
  done
  sed -n 's/^listening on //p' "$1"
}
./build/server/scribblot-server --listen 127.0.0.1:0 >"$work/server.out" 2>"$work/server.err" &
pids+=($!)
server=$(listening "$work/server.out")
[ -n "$server" ] || fail "the server did not start"
./build/scribblot-fault-proxy --upstream "${server#http://}" --delay 75 --jitter 15 \
  --lifetime 900 >"$work/proxy.out" 2>"$work/proxy.err" &
pids+=($!)
proxy=$(listening "$work/proxy.out")
[ -n "$proxy" ] || fail "the fault proxy did not start"

# match NAME SERVER: the whole match, host and guest at the game's pace
match() {
  local dir="$work/$1" server=$2 code=""
  mkdir -p "$dir"
  timeout 900 ./build/scribblot-headless --data "$work/data" --state "$dir/host" --real-time \
    --host "$server" --script tests/frontends/online/anna.script --stalls \
    --key-times "$dir/host.keys" >"$dir/host.out" 2>"$dir/host.err" &
  local host=$!
  for _ in $(seq 100); do
    code=$(sed -n 's/.*(guest code \([A-Z0-9]*\)).*/\1/p' "$dir/host.out")
    [ -n "$code" ] && break
    sleep 0.1
  done
  [ -n "$code" ] || fail "$1: the host told no code"
  timeout 900 ./build/scribblot-headless --data "$work/data" --state "$dir/guest" --real-time \
    --join "$code" --server "$server" --script tests/frontends/online/zoe.script --stalls \
    --key-times "$dir/guest.keys" >"$dir/guest.out" 2>"$dir/guest.err" || {
    cat "$dir/guest.err" >&2
    fail "$1: the guest's game did not end well"
  }
  wait "$host" || {
    cat "$dir/host.err" >&2
    fail "$1: the host's game did not end well"
  }
}
echo "bench-online: two matches of about four minutes each, at once"
match direct "$server" &
direct=$!
match faults "$proxy" &
faults=$!
wait "$direct" || fail "the match without faults failed"
wait "$faults" || fail "the match through the fault proxy failed"

# latency FROM TO WHAT: how long after it was pressed on FROM's machine each key entered TO's
# (the same stamp), against one input delay
latency() {
  local delay
  delay=$(awk '$1 == "delay" { print $2 * 1000 / 60 }' "$2")
  awk 'FNR == 1 { file++ }
    file == 1 && $1 == "pressed" { pressed[$2] = $3 }
    file == 2 && $1 == "entered" && ($2 in pressed) { print ($3 - pressed[$2]) / 1e6 }' "$1" "$2" |
    sort -n | awk -v what="$3" -v delay="$delay" '
      { ms[++n] = $1 }
      END {
        if (n == 0) { print what ": no keys"; exit 1 }
        printf "%s: %d keys, median %.1f ms, largest %.1f ms, one input delay %.1f ms\n",
          what, n, ms[int((n + 1) / 2)], ms[n], delay
        exit ms[n] > delay ? 1 : 0
      }'
}
status=0
latency "$work/direct/host.keys" "$work/direct/guest.keys" "input delay, host to guest" || status=1
latency "$work/direct/guest.keys" "$work/direct/host.keys" "input delay, guest to host" || status=1
for who in host guest; do
  line=$(grep "^longest stall" "$work/faults/$who.out")
  ms=$(sed 's/longest stall \([0-9]*\) ms.*/\1/' <<<"$line")
  delay=$(head -1 "$work/faults/$who.keys")
  echo "stalls with 150 ms and 30 ms between the machines, the $who: $line, input $delay frames"
  [ "$ms" -le 100 ] || status=1
done
[ "$status" -eq 0 ] && echo "bench-online: both targets met" || echo "bench-online: a target is missed"
exit "$status"
