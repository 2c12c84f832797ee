#!/usr/bin/env bash
# CPU cost on the stream display: whole example sessions, plotted lines, chroma oscillograms.
#   bench/stream_bench.sh [benchmark options]
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
bench_build stream_bench
exec "$build/bin/stream_bench" "$@"
