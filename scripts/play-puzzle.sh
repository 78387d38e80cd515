#!/usr/bin/env bash
# Plays one puzzle in the headless driver: scripts/play-puzzle.sh regular|speed N [OUT_DIR]
# Needs a build (scripts/build.sh or cmake --build build). Writes OUT_DIR/drawing.png,
# OUT_DIR/solved.png and OUT_DIR/play.wav; OUT_DIR defaults to build/puzzle-play.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 2 || ( "$1" != regular && "$1" != speed ) ]]; then
  echo "usage: $0 regular|speed N [OUT_DIR]" >&2
  exit 2
fi
out="${3:-build/puzzle-play}"
exec build/tools/puzzles/puzzle-play --data build/data --headless build/scribblot-headless \
  --out "$out" "--$1" "$2" --audio
