#!/usr/bin/env bash
# secamdecoder's delay line (270 waits of 0.15 s: 40.5 s) in the terminal display behind links of
# several rates, on a pseudo-terminal whose other side plays a sixel terminal (bench/terminal_link.cpp):
# how long the program takes, when the last state reaches the terminal, and whether it shows it.
#   bench/terminal_link.sh [CELL_WIDTH CELL_HEIGHT BYTES_PER_SECOND]   one case; without: all of them
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
bench_build secamdecoder terminal_link
run() { "$build/bin/terminal_link" "$build/bin/secamdecoder" "$@"; }
if [ $# -gt 0 ]; then
  run "$@"
  exit
fi
run 48 96 0          # 3840x2400 pixels, locally
run 48 96 100000     # 3840x2400 pixels behind 100 KB/s
run 9 19 1000000     # xterm's cells (720x475 pixels) behind 1 MB/s
run 9 19 100000      # behind 100 KB/s
run 9 19 9600        # behind 9600 B/s
