#!/usr/bin/env bash
# CPU cost on the stream display: whole example sessions, plotted lines, chroma oscillograms.
#   bench/stream_bench.sh [benchmark options]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${TVLAB_BENCH_BUILD:-$here/../build-bench}"
"$here/../scripts/install-deps.sh" build bench
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target stream_bench >/dev/null
exec "$build/bin/stream_bench" "$@"
