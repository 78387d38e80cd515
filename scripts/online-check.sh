#!/usr/bin/env bash
# Whole online matches between headless players through a real scribblot-server on 127.0.0.1
# (tests/frontends/online_headless_test.cpp): two players and a late watcher, the fault proxy's
# delay, jitter and reordering, a player killed and back, a desync. Each match takes a minute or
# two (the server's rate of messages sets its pace), so each test runs in a process of its own,
# all at once, each bounded by `timeout`. Run after the build (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=build/tests/frontends/online_headless_tests
mapfile -t names < <("$tests" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for name in "${names[@]}"; do
  timeout 400 "$tests" --gtest_filter="$name" >"$logs/$name.log" 2>&1 &
  pids+=($!)
done
passed=0
failed=0
for i in "${!names[@]}"; do
  if wait "${pids[$i]}"; then
    passed=$((passed + 1))
    echo "online-check: ${names[$i]} passed"
  else
    failed=$((failed + 1))
    echo "online-check: ${names[$i]} FAILED"
    cat "$logs/${names[$i]}.log"
  fi
done
echo "online: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
