#!/usr/bin/env bash
# nginx in front of two servers, as packaging/nginx/scribblot-server.conf sets it up: starts two
# scribblot-server processes (shards 2 and 3) and nginx, all on 127.0.0.1 on free ports, nginx
# with a prefix of its own in a temporary folder (no system configuration read or touched),
# and has tests/proxy/proxy_rooms.cpp begin a match on each server through nginx, play keys
# both ways in each and check that each server holds its one room.
#
#   scripts/proxy-check.sh [BUILD_DIR]    (default build/, built as it is)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages nginx-light
build=${1:-build}
server=$build/server/scribblot-server
rooms=$build/tests/proxy/scribblot-proxy-rooms
[ -x "$server" ] && [ -x "$rooms" ] || { echo "proxy check: build $build first" >&2; exit 1; }
nginx=$(command -v nginx || echo /usr/sbin/nginx)

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "proxy check: $*" >&2
  for log in "$work"/*.err "$work"/error.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -20 "$log" >&2; }
  done
  exit 1
}

# start_server SHARD: a server on a free port; its port in $port.
start_server() {
  "$server" --listen 127.0.0.1:0 --shard "$1" --trust-forwarded >"$work/$1.out" 2>"$work/$1.err" &
  pids+=($!)
  for _ in $(seq 100); do
    port=$(sed -n 's|^listening on http://127.0.0.1:||p' "$work/$1.out")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  fail "the server of shard $1 did not start"
}
start_server 2
port2=$port
start_server 3
port3=$port

# Whether something listens on 127.0.0.1:PORT (the kernel's table: 0100007F is 127.0.0.1, 0A
# a listening socket).
listening() {
  grep -qi "^ *[0-9]*: 0100007F:$(printf '%04X' "$1") [0-9A-F:]* 0A" /proc/net/tcp
}

# The shipped file with these servers' ports and a free port of nginx's own. nginx cannot be
# told to pick one, so a port taken meanwhile is tried again with another.
for attempt in 1 2 3 4 5; do
  listen=$((20000 + RANDOM % 40000))
  sed -e "s/127\.0\.0\.1:8080/127.0.0.1:$port2/g" -e "s/127\.0\.0\.1:8081/127.0.0.1:$port3/g" \
    -e "s/^\( *\)listen 80;/\1listen 127.0.0.1:$listen;/" -e '/listen \[::\]:80;/d' \
    packaging/nginx/scribblot-server.conf >"$work/scribblot-server.conf"
  # One worker, so that its turns between the servers are the only ones.
  cat >"$work/nginx.conf" <<EOF
worker_processes 1;
pid $work/nginx.pid;
error_log $work/error.log;
events {}
http {
    access_log $work/access.log;
    client_body_temp_path $work/body;
    proxy_temp_path $work/proxy;
    fastcgi_temp_path $work/fastcgi;
    uwsgi_temp_path $work/uwsgi;
    scgi_temp_path $work/scgi;
    include $work/scribblot-server.conf;
}
EOF
  "$nginx" -t -q -p "$work" -c "$work/nginx.conf" -e "$work/error.log" ||
    fail "nginx does not take packaging/nginx/scribblot-server.conf"
  "$nginx" -p "$work" -c "$work/nginx.conf" -e "$work/error.log" -g 'daemon off;' &
  nginx_pid=$!
  started=
  for _ in $(seq 50); do
    kill -0 "$nginx_pid" 2>/dev/null || break
    listening "$listen" && started=1 && break
    sleep 0.1
  done
  if [ -n "$started" ]; then
    pids+=("$nginx_pid")
    break
  fi
  kill "$nginx_pid" 2>/dev/null || true
  wait "$nginx_pid" 2>/dev/null || true
  grep -q "Address already in use" "$work/error.log" 2>/dev/null || fail "nginx did not start"
done
[ -n "$started" ] || fail "nginx found no free port"
echo "proxy check: nginx on 127.0.0.1:$listen before shard 2 on $port2 and shard 3 on $port3"

timeout 60 "$rooms" "$listen" "$port2" "$port3" || fail "the rooms did not go through nginx"
echo "proxy check: each server holds the room of its own character, reached through nginx"
