#!/usr/bin/env bash
# Builds the game as a page into build-web/site/: first the data set and the page's icons
# natively (into build/data and build/page-icons), then the game with emscripten. On Debian or
# Ubuntu it first installs what it needs. Beside each text and wasm file of the site it writes
# the copies a server sends to a browser that takes them (FILE.br, FILE.gz), when smaller.
# scripts/serve-web.sh then serves the page.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
need_packages "${build_packages[@]}" emscripten node-acorn brotli
cmake -S . -B build >/dev/null
cmake --build build --parallel "$(nproc)" --target data page-icons
# Emscripten's JavaScript optimizer finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake --preset web > /dev/null 2> >(grep -v "^configure: " >&2)
cmake --build --preset web --parallel "$(nproc)"
for file in build-web/site/*.{html,js,css,json,webmanifest,svg,wasm,data}; do
  [ -f "$file" ] || continue
  gzip -9 -n -c "$file" >"$file.gz"
  brotli -q 11 -f -o "$file.br" "$file"
  for copy in "$file.gz" "$file.br"; do
    [ "$(stat -c %s "$copy")" -lt "$(stat -c %s "$file")" ] || rm "$copy"
  done
done
echo "built build-web/site"
