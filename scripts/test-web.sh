#!/usr/bin/env bash
# The pages tested in a real browser: Debian's Chromium, driven by playwright-core (pinned by
# web/package-lock.json) under Node's own test runner. Installs what is missing, builds the site
# and the native programs whose snapshots and transcripts the pages are compared with.
#   scripts/test-web.sh [node --test options]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build webtest
. scripts/generator.sh

if [ ! -x build/bin/videoamp ]; then
  # The programs only: the test suite needs packages of its own (scripts/test.sh installs them).
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTVLAB_TESTS=OFF > /dev/null
  cmake --build build -j"$(nproc)" > /dev/null
fi
scripts/build-web.sh > /dev/null
(cd web && npm ci --no-audit --no-fund --loglevel=error)
cd web
# A test that hangs fails after ten minutes instead of holding up the run (the longest set their own,
# shorter, time).
exec node --test --test-concurrency=4 --test-timeout=600000 "$@" tests/
