#!/usr/bin/env bash
# Builds the page, then measures it in headless Chromium: its size gzipped, the time to the
# title on the canvas, and the CPU the whole browser uses at a prompt, with music and silent (and,
# for comparison, on a blank page and with an AudioWorklet that does nothing).
#   scripts/bench-web.sh [SECONDS]    (how long each CPU measurement lasts, default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >/dev/null
source scripts/lib/browser.sh
need_browser
node tests/web/bench.mjs "$@"
