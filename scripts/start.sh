#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts one program: scripts/start.sh videoamp
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-videoamp}"
case "$program" in
  videoamp|pushpull|secamcoder|secamdecoder) ;;
  *) echo "usage: scripts/start.sh videoamp|pushpull|secamcoder|secamdecoder" >&2; exit 2 ;;
esac
scripts/install-deps.sh
# An existing build (from scripts/test.sh, say) is reused as it is configured.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$(nproc)" >/dev/null
exec "build/bin/$program"
