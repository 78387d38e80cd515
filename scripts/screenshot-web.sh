#!/usr/bin/env bash
# Makes the README's picture of the page, docs/web-screenshot.png, in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >/dev/null
source scripts/lib/browser.sh
need_browser
node tests/web/screenshot.mjs
