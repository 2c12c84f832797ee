# shellcheck shell=bash
# Sourced by the scripts that build: a build folder they make anew is for Ninja where Ninja is
# installed (a rebuild then looks only at what changed, sooner than make does); a folder made
# before keeps the generator it was made with, and CMAKE_GENERATOR, when set, is taken as it is.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja > /dev/null; then
  export CMAKE_GENERATOR=Ninja
fi
