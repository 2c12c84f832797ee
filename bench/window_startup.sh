#!/usr/bin/env bash
# Start-up of a program to its first frame in the window, under Xvfb when there is no desktop:
# the time from starting PROGRAM (default secamcoder) until its window is on the screen, five runs.
#   bench/window_startup.sh [PROGRAM]
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
program="${1:-secamcoder}"
bench_on_x 1600x1200x24 without-desktop "$program" xkeys -- "$program"
export SDL_VIDEODRIVER=x11
for run in 1 2 3 4 5; do
  start=$(date +%s.%N)
  TVLAB_DISPLAY=window "$build/bin/$program" </dev/null >/dev/null &
  pid=$!
  "$build/bin/xkeys" wait "$program" 10
  end=$(date +%s.%N)
  "$build/bin/xkeys" close "$program" || true
  wait "$pid" || true
  printf '%s start-up to the first frame in the window, run %d: %.0f ms\n' "$program" "$run" \
    "$(echo "($end - $start) * 1000" | bc -l)"
done
