#!/bin/sh
# Rewrites the reference screenshots in tests/golden/ from the current build, after an intended visual
# change: builds, then runs the golden tests in refresh mode. Look at the changed pictures and commit them.
#   ./scripts/refresh-goldens.sh [BUILD_DIR]      (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --parallel 6
SPROUT_REFRESH_SCREENSHOTS=1 ctest --test-dir "$build" -L golden --parallel 8 --output-on-failure
git status --short tests/golden
