#!/bin/sh
# Installs what is missing, builds everything into build/ (warnings are errors), and runs every test: the
# desktop build's, then the browser build's (CTest label web: the same scenarios, tour and goldens under
# node, and the page in headless chromium).
#   ./scripts/test.sh [-j N] [CTEST OPTION...]
# -j N builds and tests N at a time (default: every core); other arguments go to the desktop ctest (for
# example -R golden or -L tour to run a part; the browser build is then left out).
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
if [ $# -eq 0 ]; then
  SPROUT_WERROR=ON SPROUT_WEB_JOBS="$jobs" ./scripts/web.sh --test
fi
