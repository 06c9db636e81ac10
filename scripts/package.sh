#!/bin/sh
# Builds the Debian package for players: the game without the headless driver, its content pack, in
# build-package/, then sprout_VERSION_ARCH.deb there (cpack -G DEB).
#   ./scripts/package.sh [-j N]
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case $1 in
    -j) [ $# -ge 2 ] || { echo "package.sh: -j needs a number" >&2; exit 2; }; jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    *) echo "package.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
./scripts/deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPROUT_DRIVER=OFF -DSPROUT_BUILD_BENCH=OFF >/dev/null
echo "building into build-package/ with $jobs jobs (the whole log: build-package/build.log)"
status=0
cmake --build build-package --parallel "$jobs" --target sprout content >build-package/build.log 2>&1 || status=$?
grep -E -A3 '(warning|error)[:]|^FAILED:' build-package/build.log || true
[ "$status" -eq 0 ] || { echo "build failed; the whole log: build-package/build.log" >&2; exit "$status"; }
(cd build-package && cpack -G DEB)
