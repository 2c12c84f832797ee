#!/usr/bin/env bash
# Installs what is missing, builds the suite with warnings as errors and runs every test.
# With --sanitize the build uses the address and undefined-behaviour sanitizers (build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test
dir=build
options=(-DTVLAB_WERROR=ON -DTVLAB_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  options=(-DTVLAB_WERROR=ON -DTVLAB_TESTS=ON -DTVLAB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S . -B "$dir" "${options[@]}"
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
