#!/bin/sh
# Installs what is missing, builds everything into build/ (warnings are errors), and runs every test.
#   ./scripts/test.sh [-j N] [CTEST OPTION...]
# -j N builds and tests N at a time (default: every core); other arguments go to ctest (for example
# -R golden or -L tour to run a part).
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
n=$#
while [ "$n" -gt 0 ]; do
  a=$1; shift; n=$((n - 1))
  case $a in
    -j) [ "$n" -gt 0 ] || { echo "test.sh: -j needs a number" >&2; exit 2; }
        jobs=$1; shift; n=$((n - 1)) ;;
    -j[0-9]*) jobs=${a#-j} ;;
    *) set -- "$@" "$a" ;;
  esac
done
SPROUT_WERROR=ON ./scripts/build.sh -j "$jobs"
ctest --test-dir build --output-on-failure --progress --parallel "$jobs" --timeout 600 "$@"
