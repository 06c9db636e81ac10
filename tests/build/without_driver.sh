#!/bin/sh
# without_driver.sh SOURCE_DIR BUILD_DIR
# The game as players get it: configured with SPROUT_DRIVER off (no headless driver, bot or store fault
# hooks) in a folder of its own and built with warnings as errors, unoptimised so that it stays short.
# The game it makes must refuse the driver's options.
set -u
src=$1; out=$2
jobs=$(nproc); [ "$jobs" -le 4 ] || jobs=4
log="$out.log"
if ! cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=None -DSPROUT_DRIVER=OFF -DSPROUT_WERROR=ON \
     -DSPROUT_BUILD_CONTENT=OFF -DSPROUT_BUILD_BENCH=OFF >"$log" 2>&1; then
  tail -n 30 "$log"; echo "FAIL the build without the driver does not configure"; exit 1
fi
if ! cmake --build "$out" --target sprout --parallel "$jobs" >>"$log" 2>&1; then
  grep -E -A3 'error|warning|FAILED' "$log" | head -n 40; echo "FAIL the build without the driver does not build"; exit 1
fi
for option in --headless --bot; do
  if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/sprout" "$option" >"$out.run" 2>&1; then
    echo "FAIL built without the driver, sprout accepts $option"; exit 1
  fi
done
echo "ok: built without the driver; it refuses --headless and --bot"
