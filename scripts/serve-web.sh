#!/usr/bin/env bash
# Serves the page that scripts/build-web.sh built on 127.0.0.1 (port 8080, or the one given; 0
# picks a free one) with scribblot-server, which it builds first, and prints its address. Rooms
# of online play are served there too.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-web/site/index.html ]; then
  echo "no page yet: run scripts/build-web.sh first" >&2
  exit 1
fi
cmake --build build --target scribblot-server >/dev/null
exec build/server/scribblot-server --listen "127.0.0.1:${1:-8080}" --site build-web/site
