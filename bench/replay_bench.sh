#!/usr/bin/env bash
# Replay of each example session's key log to its last wait: in-process (replay_bench: in front of
# the stream display, and of a window with its one painting of the screen reached), then by the
# built programs on the stream display (--keys, standard input empty), wall time of whole runs from
# the start to the last wait, start-up included, median of five. Under Xvfb without a desktop.
#   bench/replay_bench.sh
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
# shellcheck source=scripts/programs.sh
. "$bench_dir/../scripts/programs.sh"
bench_on_x 1600x1200x24 without-desktop replay_bench "${programs[@]}" -- "$@"
export SDL_VIDEODRIVER=x11
"$build/bin/replay_bench" "$@"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median_ms() {  # runs "$@" five times, prints the median wall time in ms
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" </dev/null >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{ printf "%.1f", $1 / 1000 }'
}

for program in "${programs[@]}"; do
  session="$bench_dir/../$program/example-session.txt"
  # The last line is the last answer.
  head -n -1 "$session" > "$scratch/$program-keys.txt"
  stream=$(TVLAB_DISPLAY=stream median_ms "$build/bin/$program" --keys "$scratch/$program-keys.txt")
  printf '%-13s --keys to the last wait, stream display, whole run: %6s ms\n' "$program" "$stream"
done
