#!/usr/bin/env bash
# A program in the terminal display as a student sees it in a terminal that draws sixel pictures:
# under Xvfb, starts PROGRAM (default secamcoder) in `xterm -ti vt340` (a VT340 has sixel
# graphics) with TVLAB_DISPLAY=terminal, types KEYS into it (default: on to the structural
# scheme), takes a screenshot of the xterm window and closes the xterm.
#
#   scripts/terminal-screenshot.sh [PROGRAM [KEYS [OUT.png]]]      KEYS as for xkeys: {BackSpace}, ...
#
# TVLAB_SCREENSHOT_DELAY sets the seconds between typing and the screenshot (default 12).
# TVLAB_XTERM_OPTIONS adds xterm options, for example "-geometry 80x25" for a terminal without a
# line below the grid.
set -euo pipefail
# The bench scripts' start: builds the program and xkeys (bench/) in the bench build, and Xvfb.
# shellcheck source=bench/common.sh
. "$(dirname "$0")/../bench/common.sh"
program="${1:-secamcoder}"
keys="${2:-$'\n\n\n'}"
out="${3:-/tmp/$program-xterm.png}"
bench_on_x 1280x1024x24 always "$program" xkeys -- "$program" "$keys" "$out"

title="tvlab-$program"
# 80x26: the grid, and one line below it for what is said under the grid.
# shellcheck disable=SC2086
xterm -ti vt340 -geometry 80x26 -fa "DejaVu Sans Mono" -fs 11 -bg black -fg grey -T "$title" \
  ${TVLAB_XTERM_OPTIONS:-} \
  -e env TVLAB_DISPLAY=terminal "$build/bin/$program" &
xterm_pid=$!
"$build/bin/xkeys" wait "$title" 10
sleep 1   # the program asks the terminal about its graphics and draws its first frame
"$build/bin/xkeys" type "$title" "$keys" 30
sleep "${TVLAB_SCREENSHOT_DELAY:-12}"   # the frames' own pauses (the title takes 9 s) and the last picture
import -window "$title" "$out"
kill "$xterm_pid"
wait "$xterm_pid" 2>/dev/null || true
echo "screenshot: $out ($program in xterm -ti vt340)"
