#!/usr/bin/env bash
# CPU used by videoamp idling at its first question in the terminal display (inside tmux),
# measured over SECONDS (default 10).
#   bench/terminal_idle.sh [SECONDS]
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
seconds="${1:-10}"
bench_build videoamp
session="tvlab-idle-$$"
tmux new-session -d -s "$session" -x 100 -y 30 "TVLAB_DISPLAY=terminal $build/bin/videoamp"
sleep 1
pid=$(pgrep -n -f "$build/bin/videoamp")
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
tmux kill-session -t "$session"
hz=$(getconf CLK_TCK)
echo "videoamp idle at a question in the terminal: CPU $(echo "scale=2; ($after - $before) * 100 / $hz / $seconds" | bc) % of one core over $seconds s"
