#!/usr/bin/env bash
# The frame gallery: runs each program through its example session with snapshots and writes every
# distinct frame to docs/gallery/<program>/ (NN.png, and NN.txt with its text rows) with an index
# page naming each frame, and the session's transcript on the stream display as transcript.txt.
# The same for the English edition (TVLAB_LANG=en) in docs/gallery/en/<program>/.
#   scripts/gallery.sh [BUILD_DIR]          regenerate docs/gallery
#   scripts/gallery.sh --check [BUILD_DIR]  regenerate into a temporary folder and compare: the same
#                                           files, pictures by their decoded pixels, texts by rows
#                                           (the ctest test "gallery" runs this)
# The transcripts were checked against independent calculations of the programs' results: a change
# to one must be deliberate and explained in its commit.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
build="${1:-build}"
out=docs/gallery
if [ $check -eq 1 ]; then out=$(mktemp -d); trap 'rm -rf "$out"' EXIT; fi

. scripts/programs.sh
for program in "${programs[@]}"; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "$build/bin/$program is not built: build the suite first (scripts/test.sh)" >&2
    exit 1
  fi
done
compare="${TVLAB_GALLERY_COMPARE:-$build/bin/gallery_compare}"
if [ $check -eq 1 ] && [ ! -x "$compare" ]; then
  echo "$compare is not built: build the suite with its tests first (scripts/test.sh)" >&2
  exit 1
fi

# The gallery of one language: gallery LANGUAGE FOLDER
gallery() {
  local language=$1 dir=$2
  mkdir -p "$dir"
  {
    if [ "$language" = en ]; then
      echo "# Frame gallery, English edition"
      echo
      echo "Every distinct frame of a complete scripted session of each program in English (\`TVLAB_LANG=en\`),"
      echo "as its snapshots show it; the same sessions as the [Russian gallery](../index.md)."
    else
      echo "# Frame gallery"
      echo
      echo "Every distinct frame of a complete scripted session of each program, as its snapshots show it."
    fi
    echo "Regenerate with \`scripts/gallery.sh\` after \`scripts/test.sh\` has built the programs."
    echo
    for program in "${programs[@]}"; do echo "- [$program]($program/index.md)"; done
    if [ "$language" = ru ]; then
      echo
      echo "The same sessions in the English edition: [English gallery](en/index.md)."
    fi
  } > "$dir/index.md"

  for program in "${programs[@]}"; do
    snaps=$(mktemp -d)
    set +e
    dest="$dir/$program"
    rm -rf "$dest"
    mkdir -p "$dest"
    TVLAB_LANG=$language TVLAB_DISPLAY=stream TVLAB_SNAPSHOTS="$snaps" "$build/bin/$program" \
      < "$program/example-session.txt" > "$dest/transcript.txt" 2> /dev/null
    set -e
    {
      echo "# $program"
      echo
      echo "Frames of \`$program/example-session.txt\`, in the order they appear; each frame's text rows"
      echo "are in the .txt beside it, and the whole session as the stream display shows it is in"
      echo "[transcript.txt](transcript.txt)."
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
      txt="${png%.png}.txt"
      cp "$txt" "$dest/$name.txt"
      # A frame is named by its first line of text; a dialogue that grows on the same screen is named
      # by its newest line instead, which tells what the frame asks.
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
}

gallery ru "$out"
gallery en "$out/en"

if [ $check -eq 1 ]; then
  if "$compare" docs/gallery "$out"; then
    echo "gallery is up to date"
  else
    echo "docs/gallery differs from a fresh run (above); if the change is meant, regenerate it with" \
         "scripts/gallery.sh and explain it in the commit" >&2
    exit 1
  fi
fi
