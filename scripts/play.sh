#!/bin/sh
# Installs what is missing, builds the game and its content pack into build-play/, and starts the game
# in a window.
#   ./scripts/play.sh [-j N] [GAME OPTION...]
# -j N builds N files at a time (default: every core); every other argument goes to the game
# (for example --size 720x1280 or --language 2; see build-play/sprout --help).
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Takes -j N out of the arguments and keeps the others, in order, for the game.
n=$#
while [ "$n" -gt 0 ]; do
  a=$1; shift; n=$((n - 1))
  case $a in
    -j) [ "$n" -gt 0 ] || { echo "play.sh: -j needs a number" >&2; exit 2; }
        jobs=$1; shift; n=$((n - 1)) ;;
    -j[0-9]*) jobs=${a#-j} ;;
    *) set -- "$@" "$a" ;;
  esac
done
./scripts/build.sh -j "$jobs" --play
exec ./build-play/sprout "$@"
