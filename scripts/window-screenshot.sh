#!/usr/bin/env bash
# A program in its window as a student sees it, under Xvfb: starts PROGRAM (default videoamp) with
# TVLAB_DISPLAY=window, types KEYS into it (default: the first lines of its example session, with
# a typing slip corrected by Backspace and a number typed on the keypad), takes a screenshot of the
# window, presses its close button and reports the exit status.
#
#   scripts/window-screenshot.sh [PROGRAM [KEYS [OUT.png]]]     KEYS as for xkeys: {BackSpace}, {KP_1}...
set -euo pipefail
# The bench scripts' start: builds the program and xkeys (bench/) in the bench build, and Xvfb.
# shellcheck source=bench/common.sh
. "$(dirname "$0")/../bench/common.sh"
program="${1:-videoamp}"
session=$'3\n1,0.6\n2,0.635\n4,0.67\n3\n1,0.01\n2,0.0211{BackSpace}\n{KP_1}{KP_0},0.098\n'
keys="${2:-$session}"
out="${3:-/tmp/$program-window.png}"
bench_on_x 1600x1200x24 always "$program" xkeys -- "$program" "$keys" "$out"
export SDL_VIDEODRIVER=x11

TVLAB_DISPLAY=window "$build/bin/$program" </dev/null >/dev/null &
pid=$!
"$build/bin/xkeys" wait "$program" 10
"$build/bin/xkeys" type "$program" "$keys" 30
sleep 0.5
import -window "$program" "$out"
"$build/bin/xkeys" close "$program"
status=0
wait "$pid" || status=$?
echo "screenshot: $out; $program ended with status $status after its close button"
