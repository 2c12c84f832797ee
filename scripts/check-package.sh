#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made, the way a lab computer gets it:
#   - every menu entry passes desktop-file-validate, every manual page renders without warnings;
#   - the package installs with apt-get, the installed programs answer --version, run their example
#     sessions from /usr/share/doc/tvlab with the transcripts of docs/gallery, and videoamp opens
#     its window (under Xvfb) when started by its menu entry's Exec line;
#   - removing the package leaves none of its files behind.
# Needs root (or sudo) for apt-get; a tvlab package installed before is replaced and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
root="$PWD"
dir=build-package
deb=$(ls "$dir"/tvlab_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)
. scripts/programs.sh
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
work=$(mktemp -d)
installed=0
cleanup() {
  if [ $installed -eq 1 ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tvlab >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

for entry in packaging/desktop/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
done
for page in "$dir"/packaging/man/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
done
echo "menu entries and manual pages: ok"

# The libraries the programs load when a window opens and when PNG files are made, and those they link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libtinfo6 libstdc++6; do
  [[ "$depends" == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done
echo "dependencies: ok ($depends)"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$root/$deb" >/dev/null
installed=1
dpkg -L tvlab > "$work/paths"
while read -r path; do
  if [ -f "$path" ]; then echo "$path"; fi
done < "$work/paths" > "$work/files"

for program in "${programs[@]}"; do
  [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not installed in /usr/bin"
  [ "$("$program" --version)" = "$program (tvlab) $version" ] || fail "$program --version is not $version"
  # Each installed program runs its installed example session and prints what docs/gallery keeps.
  [ -f "/usr/share/doc/tvlab/examples/$program.txt" ] ||
    fail "the example session of $program is not installed (does a path-exclude in /etc/dpkg/dpkg.cfg.d drop it?)"
  (cd /usr/share/doc/tvlab/examples && TVLAB_DISPLAY=stream "$program" < "$program.txt" > "$work/$program.txt")
  cmp -s "$work/$program.txt" "docs/gallery/$program/transcript.txt" ||
    fail "the installed $program gives another transcript of its example session"
  # The installed example assignment, met by its installed session: the goals said at the end.
  (cd /usr/share/doc/tvlab/examples &&
    LC_ALL=C.UTF-8 TVLAB_DISPLAY=stream "$program" --assignment "$program-assignment.toml" < "$program-assignment-session.txt" \
      > /dev/null 2> "$work/$program-assignment.txt") ||
    fail "the installed $program does not run its example assignment"
  grep -q ": оценка 100 из" "$work/$program-assignment.txt" ||
    fail "the installed $program does not score its example assignment 100"
  page=/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "$page is not installed (does a path-exclude in /etc/dpkg/dpkg.cfg.d drop it?)"
  [ -z "$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)" ] || fail "man $program warns"
  [ -s "/usr/share/icons/hicolor/48x48/apps/$program.png" ] || fail "no icon of $program"
done
echo "installed programs, example sessions and manual pages: ok"

# The menu entry's command, as a desktop starts it: no terminal, standard input not a terminal.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/videoamp.desktop)
# Inside Xvfb: start COMMAND, wait at most 10 s for its window named NAME to show the first
# question (some pixels lit) and save it as OUT. The window is looked up first: import without a
# window to take waits for a click.
cat > "$work/window.sh" <<'INNER'
command=$1 name=$2 out=$3
export SDL_VIDEODRIVER=x11
sh -c "$command" < /dev/null > /dev/null 2>&1 &
pid=$!
for attempt in $(seq 100); do
  id=$(xwininfo -name "$name" 2>/dev/null | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
  if [ -n "$id" ] && import -window "$id" "$out" 2>/dev/null &&
     [ "$(convert "$out" -colorspace Gray -format '%[fx:maxima > 0.5]' info:)" = 1 ]; then
    touch "$out.lit"
    break
  fi
  sleep 0.1
done
kill $pid 2>/dev/null
wait $pid 2>/dev/null
exit 0
INNER
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$work/window.sh" "$command" videoamp "$work/window.png"
[ -s "$work/window.png" ] || fail "the menu entry's command '$command' opened no window"
[ -e "$work/window.png.lit" ] || fail "the window of '$command' stays blank"
echo "menu entry opens the window: ok ($(identify -format '%wx%h' "$work/window.png"))"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tvlab >/dev/null
installed=0
left=$(while read -r path; do if [ -e "$path" ]; then echo "$path"; fi; done < "$work/files")
[ -z "$left" ] || fail "files left after removal: $left"
[ ! -e /usr/share/doc/tvlab ] || fail "/usr/share/doc/tvlab left after removal"
echo "removal leaves nothing behind: ok ($(wc -l < "$work/files") files)"
