#!/usr/bin/env bash
# Serves the browser build (scripts/build-web.sh) on localhost and prints the address.
#   scripts/serve-web.sh [PORT]      default 8066
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/index.html ] || scripts/build-web.sh
exec node web/serve.mjs build-web/site "${1:-8066}"
