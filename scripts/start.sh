#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts one program: scripts/start.sh videoamp
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/programs.sh
program="${1:-${programs[0]}}"
if [[ " ${programs[*]} " != *" $program "* ]]; then
  echo "usage: scripts/start.sh $(IFS='|'; echo "${programs[*]}")" >&2
  exit 2
fi
scripts/install-deps.sh build
. scripts/generator.sh
# An existing build (from scripts/test.sh, say) is reused as it is configured.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  # The programs only: the test suite needs packages of its own (scripts/test.sh installs them).
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVLAB_TESTS=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" >/dev/null
exec "build/bin/$program"
