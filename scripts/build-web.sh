#!/usr/bin/env bash
# The browser build: installs what is missing (Debian's emscripten), builds the font generator for
# this machine, cross-compiles the four programs to WebAssembly and writes the static site:
#   build-web/site/index.html                 the four programs, each with a frame
#   build-web/site/<program>.html, .js, .wasm one page per program
#   build-web/site/<program>-offline.html     the same program as ONE file that works opened from disk
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
out=build-web
export NODE_PATH=/usr/share/nodejs   # emcc's JS optimizer needs Debian's node modules (acorn)

# The font generator is one source file with zlib; it runs here, on the build machine.
mkdir -p "$out/host"
c++ -std=c++20 -O2 -I. tools/fontgen.cpp -lz -o "$out/host/tvlab_fontgen"
emcmake cmake -S . -B "$out/wasm" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTVLAB_HOST_FONTGEN="$PWD/$out/host/tvlab_fontgen" > "$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out/wasm" -j"$(nproc)"

node web/make-site.mjs "$out/wasm/bin" "$out/site"
echo "site written to $out/site"
