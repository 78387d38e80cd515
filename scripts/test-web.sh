#!/usr/bin/env bash
# The page in a real browser: builds it (scripts/build-web.sh), the headless driver and the
# server, installs Debian's Chromium and the test's pinned puppeteer-core (which brings no
# browser of its own), and plays the page, served by scribblot-server, in headless Chromium
# (tests/web/page_test.mjs, two tabs of it in tests/web/save_lock_test.mjs, then pages playing
# each other online through the server in tests/web/online_test.mjs). Each prints "N passed,
# N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
cmake --build build --parallel "$(nproc)" --target scribblot-headless scribblot-server \
  web-fixture-puzzles
source scripts/lib/browser.sh
need_browser
node tests/web/page_test.mjs
node tests/web/save_lock_test.mjs
node tests/web/online_test.mjs
