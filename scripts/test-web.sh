#!/usr/bin/env bash
# The pages tested in a real browser: Debian's Chromium, driven by playwright-core (pinned by
# web/package-lock.json) under Node's own test runner. Installs what is missing, builds the site
# and the native programs whose snapshots and transcripts the pages are compared with.
#   scripts/test-web.sh [node --test options]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build webtest
# Node.js and npm: Debian's, unless the machine has its own already.
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nodejs npm
fi

if [ ! -x build/bin/videoamp ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build -j"$(nproc)" > /dev/null
fi
scripts/build-web.sh > /dev/null
(cd web && npm ci --no-audit --no-fund --loglevel=error)
cd web
exec node --test --test-concurrency=4 "$@" tests/
