#!/bin/sh
# The browser build: installs what is missing (emscripten, tcl, chromium, fonttools), builds the
# libraries once (scripts/web-deps.sh, cached outside the checkout), builds the desktop build for the
# content pack when it is not there, then the game with `cmake --preset web` into build-web/ and the
# static site into build-web/site/. `./scripts/serve-web.sh` serves it.
#   ./scripts/web.sh [--test]        --test runs the browser build's tests (CTest label web) too
set -eu
cd "$(dirname "$0")/.."
run_tests=no
[ "${1:-}" = "--test" ] && run_tests=yes

packages="emscripten tcl chromium python3-fonttools dpkg-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
export NODE_PATH=/usr/share/nodejs
jobs=${SPROUT_WEB_JOBS:-$(nproc)}
SPROUT_WEB_DEPS=$(SPROUT_WEB_JOBS=$jobs ./scripts/web-deps.sh | tail -n1)
export SPROUT_WEB_DEPS

# The content pack and its tools are native: the desktop build makes them.
[ -x build/sprout ] && [ -d build/content ] || ./scripts/build.sh

cmake --preset web ${SPROUT_WERROR:+-DSPROUT_WERROR=$SPROUT_WERROR} >/dev/null
cmake --build build-web --parallel "$jobs"
if [ "$run_tests" = yes ]; then
  # The browser test's driver, pinned in tests/web/package-lock.json.
  [ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  ctest --test-dir build-web -L web --output-on-failure --parallel "$jobs" --timeout 600
fi
