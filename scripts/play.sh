#!/bin/sh
# Installs what is missing, builds, and starts the game in a window.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/sprout "$@"
