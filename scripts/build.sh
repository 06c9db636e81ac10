#!/bin/sh
# Configures and builds Sprout into a build folder. The whole compiler output goes to FOLDER/build.log;
# the terminal shows only warnings and errors.
#   ./scripts/build.sh [-j N] [--play]
# -j N builds N files at a time (default: every core). --play builds only the game and its content pack
# into build-play/ (warnings are not errors there); without it everything (tests, benchmarks, fuzzers)
# goes into build/, with warnings as errors when SPROUT_WERROR=ON is in the environment.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
play=0
while [ $# -gt 0 ]; do
  case $1 in
    -j) [ $# -ge 2 ] || { echo "build.sh: -j needs a number" >&2; exit 2; }; jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --play) play=1; shift ;;
    *) echo "build.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case $jobs in
  ''|*[!0-9]*|0) echo "build.sh: -j wants a number of jobs from 1, got '$jobs'" >&2; exit 2 ;;
esac
./scripts/deps.sh
if [ "$play" -eq 1 ]; then
  dir=build-play
  cmake --preset play >/dev/null
  targets="--target sprout content"
else
  dir=build
  cmake --preset default -DSPROUT_WERROR="${SPROUT_WERROR:-OFF}" >/dev/null
  targets=""
fi
log=$dir/build.log
echo "building into $dir/ with $jobs jobs (the whole log: $log)"
status=0
# shellcheck disable=SC2086 # $targets is two words or none
cmake --build "$dir" --parallel "$jobs" $targets >"$log" 2>&1 || status=$?
# A diagnostic and the source lines under it; ninja's line naming the failed step.
grep -E -A3 '(warning|error)[:]|^FAILED:' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "build failed (exit $status); the whole log: $log" >&2
  exit "$status"
fi
