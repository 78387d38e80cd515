#!/usr/bin/env bash
# The server's relay under the load of many matches, on one core:
#
#   scripts/bench-server.sh                          # 2000 rooms, 30 s measured
#   scripts/bench-server.sh --rooms 500 --seconds 10
#   scripts/bench-server.sh --build DIR --rooms 20 --seconds 3   # a built tree, as it is
#
# Builds build/ (unless --build names a built tree), starts scribblot-server on the first CPU
# this may use (taskset, and ahead of other work where nice allows) and the load generator
# (bench/server_load.cpp) on the others: every room has two players that send their keys at the
# game's pace (a Keys message every 3 frames, 20 a second, a key in about one in ten, and a
# Hashes message a second), measured for --seconds from --settle seconds (5) after every room
# has begun. It prints the latency the relay adds (a player's send to the other player's
# receipt: p50, p99, max), the messages a second, the server's CPU and its memory per room (its
# resident size with the rooms open less that at its start, over the rooms), and whether they
# meet the targets: 2000 rooms, p99 within 2 ms, 32 KiB a room. The other options go to the
# generator (scribblot-server-load --help). The machine should be otherwise idle: a build on
# the server's core shows as latency.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

build=
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ -z "$build" ]; then
  need_packages "${build_packages[@]}"
  build=build
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target scribblot-server scribblot-server-load
fi
server=
for candidate in "$build/scribblot-server" "$build/server/scribblot-server"; do
  [ -x "$candidate" ] && server=$candidate && break
done
[ -n "$server" ] || { echo "bench-server: no scribblot-server in $build" >&2; exit 1; }
load=$build/scribblot-server-load

# Two connections a room, and the server's own: both processes get as many files as allowed.
ulimit -n "$(ulimit -Hn)"
echo "open files allowed: $(ulimit -n)"

# The CPUs this may use ("0-3,8"): the first for the server, the rest for the generator.
cpus=()
IFS=, read -ra ranges < <(sed -n 's/^Cpus_allowed_list:\s*//p' /proc/self/status)
for range in "${ranges[@]}"; do
  for ((cpu = ${range%-*}; cpu <= ${range#*-}; cpu++)); do cpus+=("$cpu"); done
done
pin_server=() pin_load=()
if [ ${#cpus[@]} -ge 2 ]; then
  rest=$(IFS=,; echo "${cpus[*]:1}")
  pin_server=(taskset -c "${cpus[0]}")
  # Both ahead of whatever else the machine runs (builds, other tests), when allowed, the
  # server first.
  if nice -n -15 true 2>/dev/null; then
    pin_server=(nice -n -15 "${pin_server[@]}")
    pin_load=(nice -n -10 "${pin_load[@]}")
  fi
  pin_load=(taskset -c "$rest")
  echo "server on CPU ${cpus[0]}, the generator on CPUs $rest"
else
  echo "bench-server: one CPU only: the server and the generator share it" >&2
fi

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
"${pin_server[@]}" "$server" --listen 127.0.0.1:0 >"$work/out" 2>"$work/err" &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^listening on ' "$work/out" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
address=$(sed -n 's|^listening on http://||p' "$work/out")
[ -n "$address" ] || { echo "bench-server: the server did not start" >&2; cat "$work/err" >&2; exit 1; }

status=0
"${pin_load[@]}" "$load" --server "$address" --server-pid "$server_pid" "${args[@]}" || status=$?
if [ -s "$work/err" ]; then
  echo "the server said:"
  head -20 "$work/err"
fi
exit "$status"
