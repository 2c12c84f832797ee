#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts one program: scripts/start.sh videoamp
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-videoamp}"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
exec "build/bin/$program"
