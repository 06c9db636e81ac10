#!/bin/sh
# Installs what is missing, builds (warnings are errors), and runs every test.
set -eu
cd "$(dirname "$0")/.."
SPROUT_WERROR=ON ./scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
