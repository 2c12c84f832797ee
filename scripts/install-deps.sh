#!/usr/bin/env bash
# Installs the Debian packages that tvlab needs to build, run and test, where they are missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev libsdl2-dev
  console-setup-linux   # the 8x14 console font embedded in the programs
  xvfb xauth x11-apps imagemagick libxtst6   # a virtual desktop for window runs and screenshots
  tmux bc   # the terminal benchmark
  clang libclang-rt-dev   # fuzzing
)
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
