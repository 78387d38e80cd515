#!/usr/bin/env bash
# Serves the page that scripts/build-web.sh built on 127.0.0.1 (port 8080, or the one given)
# and prints its address.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-web/site/index.html ]; then
  echo "no page yet: run scripts/build-web.sh first" >&2
  exit 1
fi
exec node scripts/lib/static_server.mjs build-web/site "${1:-8080}"
