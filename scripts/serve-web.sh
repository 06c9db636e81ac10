#!/bin/sh
# Serves the browser build's site (build-web/site/, made by ./scripts/web.sh) on 127.0.0.1 to try it:
#   ./scripts/serve-web.sh [PORT]        (default 8080), then open http://127.0.0.1:PORT/
set -eu
cd "$(dirname "$0")/.."
port=${1:-8080}
site=build-web/site
[ -f "$site/index.html" ] || { echo "serve-web: no site in $site; run ./scripts/web.sh first" >&2; exit 1; }
echo "serving $site on http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
