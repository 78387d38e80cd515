#!/usr/bin/env bash
# The blind review of the puzzles (see docs/puzzles.md):
#   scripts/puzzle-review.sh sheets SEED [OUT_DIR]     blind sheets and a guess form, for reviewers
#   scripts/puzzle-review.sh judge SEED GUESSES...     judges the filled-in forms and writes
#                                                      docs/puzzle-review.md
# A new review takes a new SEED, so that its tiles come in a new order. Needs a build
# (scripts/build.sh or cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: $0 sheets SEED [OUT_DIR] | $0 judge SEED GUESSES..." >&2
  exit 2
}
[[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || usage
case "$1" in
  sheets)
    out="${3:-build/puzzle-blind-$2}"
    rm -rf "$out"
    exec build/tools/puzzles/puzzle-sheets --data build/data --out "$out" \
      --columns 4 --rows 3 --blind "$2" ;;
  judge)
    [[ $# -ge 3 ]] || usage
    seed="$2"
    shift 2
    exec build/tools/puzzles/puzzle-judge --data build/data --seed "$seed" \
      --out docs/puzzle-review.md "$@" ;;
  *) usage ;;
esac
