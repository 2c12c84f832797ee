#!/usr/bin/env bash
# The frame gallery: runs each program through its example session with snapshots and writes every
# distinct frame to docs/gallery/<program>/ with an index page naming each frame.
#   scripts/gallery.sh [BUILD_DIR]          regenerate docs/gallery
#   scripts/gallery.sh --check [BUILD_DIR]  regenerate into a temporary folder and compare
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
build="${1:-build}"
out=docs/gallery
if [ $check -eq 1 ]; then out=$(mktemp -d); trap 'rm -rf "$out"' EXIT; fi

programs=()
for program in videoamp pushpull secamcoder secamdecoder; do
  [ -x "$build/bin/$program" ] && [ -f "$program/example-session.txt" ] && programs+=("$program")
done

mkdir -p "$out"
{
  echo "# Frame gallery"
  echo
  echo "Every distinct frame of a complete scripted session of each program, as its snapshots show it."
  echo "Regenerate with \`scripts/gallery.sh\` after \`scripts/test.sh\` has built the programs."
  echo
  for program in "${programs[@]}"; do echo "- [$program]($program/index.md)"; done
} > "$out/index.md"

for program in "${programs[@]}"; do
  snaps=$(mktemp -d)
  set +e
  TVLAB_DISPLAY=stream TVLAB_SNAPSHOTS="$snaps" "$build/bin/$program" < "$program/example-session.txt" > /dev/null 2>&1
  set -e
  dest="$out/$program"
  rm -rf "$dest"
  mkdir -p "$dest"
  {
    echo "# $program"
    echo
    echo "Frames of \`$program/example-session.txt\`, in the order they appear."
    echo
  } > "$dest/index.md"
  declare -A seen=()
  n=0
  previous=
  for png in "$snaps"/*.png; do
    [ -e "$png" ] || continue
    sum=$(sha256sum "$png" | cut -d' ' -f1)
    [ -n "${seen[$sum]:-}" ] && continue
    seen[$sum]=1
    n=$((n + 1))
    name=$(printf '%02d' "$n")
    cp "$png" "$dest/$name.png"
    # A frame is named by its first line of text; a dialogue that grows on the same screen is named
    # by its newest line instead, which tells what the frame asks.
    txt="${png%.png}.txt"
    first=$(grep -m1 -v '^[[:space:]]*$' "$txt" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' || true)
    title="$first"
    if [ "$first" = "${previous:-}" ]; then
      title=$(grep -v '^[[:space:]]*$' "$txt" | tail -n 1 | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' || true)
    fi
    previous="$first"
    [ -n "$title" ] || title="picture"
    printf '## %s. %s\n\n![frame %s](%s.png)\n\n' "$n" "$title" "$n" "$name" >> "$dest/index.md"
  done
  unset seen
  rm -rf "$snaps"
done

if [ $check -eq 1 ]; then
  if diff -r docs/gallery "$out" > /dev/null; then
    echo "gallery is up to date"
  else
    echo "docs/gallery differs from a fresh run: regenerate it with scripts/gallery.sh" >&2
    diff -rq docs/gallery "$out" >&2 || true
    exit 1
  fi
fi
