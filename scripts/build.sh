#!/bin/sh
# Configures and builds Sprout (and the default content pack) into build/.
# SPROUT_WERROR=ON in the environment makes warnings errors (the test script does that).
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset default -DSPROUT_WERROR="${SPROUT_WERROR:-OFF}" >/dev/null
cmake --build build --parallel "$(nproc)"
