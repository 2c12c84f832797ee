#!/usr/bin/env bash
# Start-up of a program to its first frame in the window, under Xvfb when there is no desktop:
# the time from starting PROGRAM (default secamcoder) until its window is on the screen, five runs.
#   bench/window_startup.sh [PROGRAM]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${TVLAB_BENCH_BUILD:-$here/../build-bench}"
program="${1:-secamcoder}"
if [ -z "${TVLAB_BENCH_INSIDE:-}" ]; then
  "$here/../scripts/install-deps.sh" build bench
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2 --target "$program" xkeys >/dev/null
  if [ -z "${DISPLAY:-}" ]; then
    exec env TVLAB_BENCH_INSIDE=1 xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$program"
  fi
fi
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
