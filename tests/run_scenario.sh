#!/bin/sh
# Runs one driver scenario: run_scenario.sh SPROUT SCENARIO CONTENT_DIR [OPTION...]
# Options after the content directory go to the driver as well.
# A first line "#! ARGS" adds driver options (e.g. "#! --seed 3 --event 2").
# A line "#! expect-exit N" sets the expected exit status (default 0).
set -u
sprout=$1; scenario=$2; content=$3
shift 3
data=$(mktemp -d)
# Pictures the game saves (the screenshot key) stay in the scenario's own folder.
XDG_PICTURES_DIR="$data/pictures"; export XDG_PICTURES_DIR
trap 'rm -rf "$data"' EXIT
args=$(sed -n '1s/^#! *//p' "$scenario" | grep -v '^expect-exit' || true)
expected=$(sed -n 's/^#! *expect-exit *//p' "$scenario" | head -n1)
[ -n "$expected" ] || expected=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$sprout" --headless --data-dir "$data" --content "$content" $args "$@" --script "$scenario"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "scenario $scenario: exit $status, expected $expected" >&2
  exit 1
fi
exit 0
