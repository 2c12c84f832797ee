#!/usr/bin/env bash
# The window display's costs and timing: CPU while idling at a line input and at a key wait; the
# real length of waits against their nominal sum (window_bench); then videoamp
# itself idling at its first question in a window, and how fast its close button ends it.
# Runs under Xvfb (xvfb-run) when there is no desktop.
#
#   bench/window_bench.sh            TVLAB_BENCH_SECONDS=10 (per idle measurement)
#                                    TVLAB_BENCH_BUILD=build-bench (build folder, Release)
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
seconds="${TVLAB_BENCH_SECONDS:-10}"
bench_on_x 1600x1200x24 without-desktop window_bench videoamp xkeys -- "$@"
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
