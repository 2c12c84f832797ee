# shellcheck shell=bash
# The programs of the suite as the array `programs`, read from programs.txt (one name a line, '#'
# starts a comment). The scripts source it: . scripts/programs.sh
mapfile -t programs < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$(dirname "${BASH_SOURCE[0]}")/../programs.txt")
