#!/usr/bin/env bash
# Installs the Debian packages of the named groups, where they are missing:
#   scripts/install-deps.sh GROUP...
#     build  building and running the programs (scripts/start.sh)
#     test   the test suite (scripts/test.sh)
#     clang  the clang build of the suite and its tests (scripts/test.sh --clang)
#     fuzz   the fuzz targets (scripts/fuzz.sh)
#     bench  the benchmarks (bench/*.sh) and the screenshots (scripts/*-screenshot.sh)
#     web    the browser build (scripts/build-web.sh): Emscripten, the font generator's needs, and
#            what writes the site (esbuild, ImageMagick, cmark) and its course-system packages
#            (scripts/package-scorm.sh: zip)
#     webtest  the page tests in a real browser (scripts/test-web.sh, bench/web_bench.sh)
#     package  the Debian package, its manual pages and icons, and its checks (scripts/package.sh,
#              scripts/check-package.sh)
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: scripts/install-deps.sh build|test|clang|fuzz|bench|web|webtest|package..." >&2
  exit 2
fi
packages=()
for group in "$@"; do
  case "$group" in
    build) packages+=(
      build-essential cmake pkg-config
      ninja-build   # the generator the scripts use for a new build folder (scripts/generator.sh)
      libpng-dev zlib1g-dev libsdl2-dev   # headers only: the programs load the libraries when needed
      libncurses-dev   # terminfo: whether the terminal can place the cursor
      console-setup-linux   # the 8x14 console font embedded in the programs
      libtomlplusplus-dev   # header only: reads a teacher's assignment file
    ) ;;
    test) packages+=(
      libgtest-dev libgmock-dev
      libsixel-dev   # its decoder reads the terminal display's sixel pictures again
      xvfb xauth libx11-dev   # the window tests once more on a virtual X display, read back
      python3 python3-html5lib   # the report's tests: parsed as HTML, on a pseudo-terminal
      locales   # the terminal tests make a KOI8-R locale of their own (localedef)
    ) ;;
    clang) packages+=(clang) ;;
    fuzz) packages+=(clang libclang-rt-dev) ;;
    web) packages+=(emscripten cmake ninja-build build-essential zlib1g-dev console-setup-linux
      libtomlplusplus-dev   # the assignment file, read by the program in the page too
      esbuild   # joins the page's script from its modules
      imagemagick cmark   # the site's icons from the gallery's frames, its manual page
      zip   # the course-system packages (scripts/package-scorm.sh)
    ) ;;   # Node.js, which writes the site, comes with emscripten
    webtest) packages+=(chromium
      poppler-utils   # the printed report's pages: their text and pictures (pdftotext, pdfimages)
      unzip libxml2-utils)   # the course-system packages: their files, their manifests checked (xmllint)
      # Node.js and npm: Debian's, unless the machine has its own already (a Node.js from elsewhere
      # may bring its own npm, which Debian's npm package conflicts with).
      if ! command -v node > /dev/null || ! command -v npm > /dev/null; then packages+=(nodejs npm); fi ;;
    package) packages+=(
      help2man imagemagick gzip file dpkg-dev lintian   # pages, icons, CPack's dependency list, lintian
      desktop-file-utils man-db   # the checks of the menu entries and manual pages
      xvfb xauth x11-utils   # the installed program's window, started as its menu entry does
    ) ;;
    bench) packages+=(
      libbenchmark-dev
      xvfb xauth x11-apps imagemagick libx11-dev libxtst6   # window runs and screenshots
      xterm fonts-dejavu-core   # the terminal display's sixel pictures in xterm -ti vt340
      tmux bc   # the terminal benchmark
    ) ;;
    *) echo "scripts/install-deps.sh: no group $group (build, test, clang, fuzz, bench, web, webtest, package)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
