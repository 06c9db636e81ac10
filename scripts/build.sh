#!/bin/sh
# Configures and builds Sprout (and the default content pack) into build/.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build --parallel "$(nproc)"
