#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: builds the fuzz harnesses (fuzz/) with clang and its address and
# undefined-behaviour sanitizers into build-fuzz/, makes their seed corpus from the data set and
# the reproducers, runs every harness over its corpus, then fuzzes each for SECONDS (default
# 30), FUZZ_JOBS at a time (default 4). What a run adds to a corpus stays in
# build-fuzz/fuzz-runs/<harness>/, so a longer run later starts from there; a finding is written
# there as crash-*, timeout-* or leak-*, and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${FUZZ_JOBS:-4}

source scripts/lib/packages.sh
need_packages "${build_packages[@]}" clang
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)
need_packages "libclang-rt-${clang_major}-dev"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"

harnesses=(pcx packed_picture stroke_walker key_records puzzle_loading mark_files champion_list
           font_text replay_file svg_drawing pack online_message room_table)
runs=build-fuzz/fuzz-runs
mkdir -p "$runs"

# Options of one harness: the key files are read for their tables and first records, so a
# shorter input fuzzes them as well and faster.
options() {
  case "$1" in
    key_records) echo "-max_len=4096" ;;
    # A drawing or a pack worth its build is a few kilobytes; the limits are tried by the tests.
    svg_drawing | pack) echo "-max_len=16384" ;;
    # A room's life is a few hundred steps of its script.
    room_table) echo "-max_len=4096" ;;
    *) echo "" ;;
  esac
}

# fuzz HARNESS: fuzzes for $seconds, then prints the executions; fails on a finding.
fuzz() {
  local harness=$1 log="$runs/$1.log"
  mkdir -p "$runs/$harness"
  # shellcheck disable=SC2046
  if ! "build-fuzz/fuzz/fuzz-$harness" $(options "$harness") -max_total_time="$seconds" \
      -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$runs/$harness/" \
      "$runs/$harness" "build-fuzz/fuzz-corpus/$harness" >"$log" 2>&1; then
    echo "fuzz-$harness: FOUND A FAULT (see $log and $runs/$harness/)"
    return 1
  fi
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz-$harness: ${executions:-?} executions in $seconds s, nothing found"
}
export -f fuzz options
export seconds runs

echo "Each harness over its seed corpus:"
for harness in "${harnesses[@]}"; do
  "build-fuzz/fuzz/fuzz-$harness" -runs=0 "build-fuzz/fuzz-corpus/$harness" \
    >"$runs/$harness-corpus.log" 2>&1 ||
    { echo "fuzz-$harness fails on its corpus (see $runs/$harness-corpus.log)"; exit 1; }
  echo "  fuzz-$harness: $(ls "build-fuzz/fuzz-corpus/$harness" | wc -l) inputs pass"
done

echo "Fuzzing each for $seconds s, $jobs at a time:"
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz {}'
