#!/usr/bin/env bash
# secamdecoder's delay line (270 waits of 0.15 s: 40.5 s) in the terminal display behind links of
# several rates, on a pseudo-terminal whose other side plays a sixel terminal (bench/terminal_link.cpp):
# how long the program takes, when the last state reaches the terminal, and whether it shows it
# (its palette colours as the plane scaled in the window, every pixel as a fresh picture). Then the
# bytes and processor time per step beside the least sixel of the changed pixels
# (bench/terminal_pictures.cpp).
#   bench/terminal_link.sh [CELL_WIDTH CELL_HEIGHT BYTES_PER_SECOND [ROWS COLS]]   one case; without: all
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
bench_build secamdecoder terminal_link terminal_pictures
run() { "$build/bin/terminal_link" "$build/bin/secamdecoder" "$@"; }
if [ $# -gt 0 ]; then
  run "$@"
  exit
fi
run 48 96 0          # 3840x2400 pixels, locally
run 48 96 0 25 80    # 3840x2304 pixels (a terminal of 25 rows keeps the picture off its last row)
run 48 96 100000     # 3840x2400 pixels behind 100 KB/s
run 48 96 2400 25 80 # 3840x2304 pixels behind a mobile link
run 9 19 1000000     # xterm's cells (720x475 pixels) behind 1 MB/s
run 9 19 100000      # behind 100 KB/s
run 9 19 9600        # behind 9600 B/s
run 9 19 2400 25 80  # 720x456 pixels behind 2,400 B/s
run 10 20 2400 25 80 # 800x480
run 6 12 2400 25 80  # a small font (480x288 pixels) behind 2,400 B/s
"$build/bin/terminal_pictures"
