#!/usr/bin/env bash
# The replay of a long key log by --keys (the stream display, standard input empty), whole runs,
# beside the same keys typed on standard input: the program's own work for them, the stream display
# painting nothing. Each program's log is its example session with a loop of its menus repeated up
# to 65,536 bytes: videoamp new currents (222), pushpull another calculation (567), secamcoder the
# whole study again (5), secamdecoder the LF corrector's description and oscillogram again (7).
# Medians of RUNS (default 5).
#   bench/replay_logs.sh [RUNS]
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
# shellcheck source=scripts/programs.sh
. "$bench_dir/../scripts/programs.sh"
bench_build startup "${programs[@]}"
runs="${1:-5}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# log PROGRAM PREFIX LOOP: the prefix, then the loop as often as the log stays within 65,536 bytes.
log() {
  local out=$2
  while [ $((${#out} + ${#3})) -le 65536 ]; do out+=$3; done
  printf '%s' "$out" > "$scratch/$1.log"
}
session() { IFS= read -r -d '' text < "$bench_dir/../$1/example-session.txt" || true; printf '%s' "$text"; }
nl=$'\n'
s=$(session videoamp; echo .); s=${s%.}
log videoamp "${s%555$nl}" "222${nl}2,8${nl}1,0.1${nl}"
s=$(session pushpull; echo .); s=${s%.}
log pushpull "${s%%567$nl*}567$nl" "888${nl}0,1${nl}0.25${nl}1.3${nl}0.2${nl}567$nl"
s=$(session secamcoder; echo .); s=${s%.}
log secamcoder "${s%$nl}" "5$nl${s%$nl}"
s=$(session secamdecoder; echo .); s=${s%.}
log secamdecoder "${s%$nl}" "7${nl}1${nl}${nl}${nl}"

export TVLAB_DISPLAY=stream TVLAB_SNAPSHOTS=
for program in "${programs[@]}"; do
  echo "$program: a log of $(wc -c < "$scratch/$program.log") bytes by --keys, beside the same keys typed:"
  "$build/bin/startup" "$runs" "$build/bin/$program" --keys "$scratch/$program.log" -- \
    sh -c "exec '$build/bin/$program' < '$scratch/$program.log'"
done
