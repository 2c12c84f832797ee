#!/usr/bin/env bash
# Start-up of the built programs beside their baselines, each pair started in turn in one run:
# --version beside a C program on the C library alone that prints the same line, and the whole
# example session on the stream display beside cat of its transcript; with the shared objects each
# maps. Medians of RUNS starts (default 200).
#   bench/startup.sh [RUNS]
set -euo pipefail
# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh"
# shellcheck source=scripts/programs.sh
. "$bench_dir/../scripts/programs.sh"
bench_build startup startup_baseline "${programs[@]}"
runs="${1:-200}"
objects() { LD_TRACE_LOADED_OBJECTS=1 "$1" | wc -l; }
for program in "${programs[@]}"; do
  echo "$program --version, beside a C program on the C library that prints a version line:"
  "$build/bin/startup" "$runs" "$build/bin/$program" --version -- "$build/bin/startup_baseline"
  echo "  shared objects mapped: $(objects "$build/bin/$program") (the C program: $(objects "$build/bin/startup_baseline"))"
done
for program in "${programs[@]}"; do
  echo "$program's example session on the stream display, beside cat of its transcript:"
  TVLAB_DISPLAY=stream TVLAB_SNAPSHOTS='' "$build/bin/startup" "$runs" --input "$bench_dir/../$program/example-session.txt" \
    --maps "$build/bin/$program" -- cat "$bench_dir/../docs/gallery/$program/transcript.txt"
done
