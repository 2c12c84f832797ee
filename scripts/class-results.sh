#!/usr/bin/env bash
# The class's table of an assignment: each handed-in report checked against the teacher's file by
# the program the file names, a row a report with the student, group and variant its head gives,
# whether it is confirmed, each goal's value reached and the score; what a teacher pastes into a
# grade book.
#   scripts/class-results.sh [--table] ASSIGNMENT REPORT...
# Writes CSV (RFC 4180, UTF-8) on standard output, or with --table the same columns aligned for a
# terminal. The program is $TVLAB_BIN/<program> where TVLAB_BIN is set, else build/bin/<program> of
# this tree where it is built, else <program> on the PATH. The status is the check's: 0 every
# report confirmed on the assignment, 1 one that differs, was made on another assignment or with
# another variant's data, 2 one that cannot be read or is another program's, or a bad ASSIGNMENT.
# The language is the programs' (TVLAB_LANG).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
usage() {
  echo "usage: scripts/class-results.sh [--table] ASSIGNMENT REPORT..." >&2
  exit 2
}
table=no
while [[ $# -gt 0 && $1 == --* ]]; do
  case "$1" in
    --table) table=yes ;;
    --) shift; break ;;
    *) usage ;;
  esac
  shift
done
[[ $# -ge 2 ]] || usage
assignment=$1
shift
[[ -r $assignment && ! -d $assignment ]] || { echo "class-results.sh: $assignment cannot be read" >&2; exit 2; }

# The program the assignment is for: its top-level key program = "name", before any table. The
# program itself then reads the whole file and refuses it with its line and column where it is wrong.
program=$(sed -n -E '/^[[:space:]]*\[/q; s/^[[:space:]]*program[[:space:]]*=[[:space:]]*["'\'']([a-z]+)["'\''].*/\1/p' \
  "$assignment" | head -n 1)
# shellcheck source=scripts/programs.sh
. "$here/programs.sh"
known=no
for p in "${programs[@]}"; do [[ $p == "$program" ]] && known=yes; done
if [[ $known == no ]]; then
  echo "class-results.sh: $assignment names no program of the suite (program = \"...\": ${programs[*]})" >&2
  exit 2
fi

if [[ -n ${TVLAB_BIN:-} ]]; then
  binary=$TVLAB_BIN/$program
elif [[ -x $here/../build/bin/$program ]]; then
  binary=$here/../build/bin/$program
else
  binary=$(command -v "$program") || { echo "class-results.sh: $program is neither built in build/bin nor on the PATH" >&2; exit 2; }
fi

if [[ $table == no ]]; then
  exec "$binary" --check --assignment "$assignment" --csv -- "$@"
fi
# The table: each column as wide as its widest cell (in characters), two blanks between columns.
status=0
csv=$("$binary" --check --assignment "$assignment" --csv -- "$@") || status=$?
if [[ -n $csv ]]; then
  printf '%s\n' "$csv" | /usr/bin/python3 -c '
import csv, sys, unicodedata
def width(text):
    return sum(0 if unicodedata.combining(c) else 2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)
rows = [[" ".join(cell.split()) for cell in row] for row in csv.reader(sys.stdin) if row]
widths = [max(width(row[i]) for row in rows if i < len(row)) for i in range(max(map(len, rows)))]
for row in rows:
    cells = [cell + " " * (widths[i] - width(cell)) if i + 1 < len(row) else cell for i, cell in enumerate(row)]
    print("  ".join(cells))
'
fi
exit "$status"
