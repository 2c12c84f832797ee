#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each for SECONDS (default 10), starting from the example sessions. A finding is left in
# build-fuzz/findings/ and makes the script fail.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/programs.sh
seconds="${1:-10}"
scripts/install-deps.sh build fuzz
. scripts/generator.sh
CC=clang CXX=clang++ quietly cmake -S . -B build-fuzz -DTVLAB_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
quietly cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/findings
status=0
for target in parse assignment "${programs[@]}"; do
  corpus=$(mktemp -d)
  [ -f "$target/example-session.txt" ] && cp "$target/example-session.txt" "$corpus/"
  [ "$target" = parse ] && printf '\0011,0.6' > "$corpus/seed"
  if [ "$target" = assignment ]; then
    for program in "${programs[@]}"; do
      if [ -f "$program/example-assignment.toml" ]; then cp "$program/example-assignment.toml" "$corpus/$program.toml"; fi
    done
    printf 'program = "secamcoder"\ntitle = "T"\nvariant = 1\n[given]\nbars = [[1, 1, 1]]\n[[goal]]\nresult = "fDR1"\nnear = 4406\npercent = 1\n' > "$corpus/seed.toml"
  fi
  if ! build-fuzz/bin/fuzz_$target -max_total_time="$seconds" -timeout=20 -max_len=8192 -rss_limit_mb=4096 \
       -artifact_prefix=build-fuzz/findings/$target- "$corpus" > build-fuzz/fuzz_$target.log 2>&1; then
    echo "fuzz_$target found a fault: see build-fuzz/fuzz_$target.log and build-fuzz/findings/" >&2
    status=1
  else
    echo "fuzz_$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' build-fuzz/fuzz_$target.log)"
  fi
  rm -rf "$corpus"
done
exit $status
