#!/usr/bin/env bash
# The window display's costs and timing: CPU while idling at a line input and at a key wait; the
# real length of waits against their nominal sum (window_bench); then videoamp
# itself idling at its first question in a window, and how fast its close button ends it.
# Runs under Xvfb (xvfb-run) when there is no desktop.
#
#   bench/window_bench.sh            TVLAB_BENCH_SECONDS=10 (per idle measurement)
#                                    TVLAB_BENCH_BUILD=build-bench (build folder, Release)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${TVLAB_BENCH_BUILD:-$here/../build-bench}"
seconds="${TVLAB_BENCH_SECONDS:-10}"

if [ -z "${TVLAB_BENCH_INSIDE:-}" ]; then
  "$here/../scripts/install-deps.sh" build bench
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2 --target window_bench videoamp xkeys >/dev/null
  if [ -z "${DISPLAY:-}" ]; then
    exec env TVLAB_BENCH_INSIDE=1 xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
  fi
fi
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-x11}"

"$build/bin/window_bench" "$seconds"

TVLAB_DISPLAY=window "$build/bin/videoamp" </dev/null >/dev/null &
pid=$!
"$build/bin/xkeys" wait videoamp 10
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
now() { date +%s.%N; }
c0=$(ticks); t0=$(now)
sleep "$seconds"
c1=$(ticks); t1=$(now)
"$build/bin/xkeys" close videoamp
closed=$(now)
status=0
wait "$pid" || status=$?
ended=$(now)
awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
    -v closed="$closed" -v ended="$ended" -v status="$status" 'BEGIN {
  printf "%-36s CPU %.2f %% of one core\n", "videoamp idle at its first question", 100 * c / hz / (t1 - t0)
  printf "%-36s exit status %d, %.0f ms after the close button\n", "videoamp closed", status, 1000 * (ended - closed)
}'
