#!/usr/bin/env bash
# Builds, then measures replays on a two-player match in which both teams type a guess every few
# seconds and never solve, so that every turn runs its whole time (about thirteen minutes): the
# size of its replay (target: at most 8 KB for ten minutes of game time) and the time the
# headless driver takes to check it (target: under 0.2 s, the fastest of five), and how many
# times faster than it plays it is exported as a video (target: at least 5).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}" ffmpeg
cmake -S . -B build >/dev/null
cmake --build build --parallel "$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

every=7  # seconds between two guesses of a regular turn; the speed rounds take twice as many
guesses() {  # N guesses of nine keys, one every $2 seconds
  for _ in $(seq "$1"); do printf 'type BAD GUESS\nkey enter\nwait %d\n' $(($2 * 60 - 18)); done
}
{
  printf 'until-text AGAINST THE COMPUTER?\nkey right\nkey enter\n'
  for name in ANNA BEN; do
    printf 'until-text MALE OR FEMALE CONTESTANT?\nkey enter\nuntil-text ANOTHER PLAYER?\n'
    printf 'key right\nkey enter\nuntil-text YOUR NAME\ntype %s\nkey enter\n' "$name"
  done
  for _ in 1 2 3 4 5 6; do
    printf 'until-text PRESS ENTER TO BEGIN 7200\nkey enter\nuntil-text TYPE THE ANSWER BELOW\n'
    guesses $((60 / every)) "$every"
  done
  for _ in 1 2; do
    printf 'until-text PRESS ENTER TO BEGIN 7200\nkey enter\nuntil-text TYPE THE ANSWER BELOW\n'
    guesses $((180 / every)) $(((every + 1) / 2))
  done
} >"$work/match.script"
./build/scribblot-headless --data build/data --state "$work/state" --script "$work/match.script"
replay=$(ls "$work"/state/replays/*.replay)
bytes=$(stat -c %s "$replay")
best=
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  ./build/scribblot-headless --data build/data --state "$work/watcher" --replay "$replay"
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
done
./build/scribblot-headless --data build/data --state "$work/watcher" --replay "$replay" \
  --hashes "$work/hashes"
seconds=$(awk '$1 ~ /^[0-9]+$/ { last = $1 } END { print int(last / 60) }' "$work/hashes")
start=$(date +%s%N)
./build/scribblot-headless --data build/data --state "$work/watcher" --replay "$replay" \
  --video "$work/match.mp4"
exported=$(( ($(date +%s%N) - start) / 1000000 ))
keys=$(grep -c '^type' "$work/match.script")
awk -v b="$bytes" -v s="$seconds" -v t="$best" -v k="$keys" -v e="$exported" 'BEGIN {
  printf "replay of a %d:%02d match with %d guesses: %d bytes, %.1f KB for ten minutes (target 8 KB)\n",
    s / 60, s % 60, k, b, b / 1024 * 600 / s
  printf "checked headless in %d ms, the fastest of five (target 200 ms)\n", t
  printf "exported as a 960x720 video in %.1f s, %.0f times faster than it plays (target 5)\n",
    e / 1000, s * 1000 / e }'
