#!/usr/bin/env bash
# Installs what is missing, builds the suite with warnings as errors and runs every test:
#   scripts/test.sh             with the system's compiler (GCC on Debian), in build/
#   scripts/test.sh --sanitize  with the address and undefined-behaviour sanitizers, in build-sanitize/
#   scripts/test.sh --clang     with clang, in build-clang/
set -euo pipefail
cd "$(dirname "$0")/.."
groups=(build test)
dir=build
options=(-DTVLAB_WERROR=ON -DTVLAB_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
  "") ;;
  --sanitize)
    dir=build-sanitize
    options=(-DTVLAB_WERROR=ON -DTVLAB_TESTS=ON -DTVLAB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
  --clang)
    dir=build-clang
    groups+=(clang)
    export CC=clang CXX=clang++ ;;   # read when build-clang/ is made
  *) echo "usage: scripts/test.sh [--sanitize | --clang]" >&2; exit 2 ;;
esac
scripts/install-deps.sh "${groups[@]}"
. scripts/generator.sh
cmake -S . -B "$dir" "${options[@]}"
cmake --build "$dir" -j"$(nproc)"
# A test that hangs fails by its name after ten minutes instead of holding up the whole run (the
# longest take some seconds; those that need more set their own TIMEOUT).
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 600
