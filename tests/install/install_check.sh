#!/bin/sh
# Installs the build under a scratch prefix, moves the prefix elsewhere and runs the installed game from
# another directory: it must find its own content (and nothing of the build tree) with no missing file.
# install_check.sh BUILD_DIR SCRATCH
set -u
build=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
for f in bin/sprout bin/sprout-data share/applications/com.sproutstudio.Sprout.desktop share/metainfo/com.sproutstudio.Sprout.metainfo.xml \
         share/icons/hicolor/256x256/apps/com.sproutstudio.Sprout.png \
         share/icons/hicolor/scalable/apps/com.sproutstudio.Sprout.svg share/sprout/Mission.plist share/sprout/Mission_ft.plist; do
  [ -e "$scratch/prefix/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
mv "$scratch/prefix" "$scratch/moved" || exit 1
mkdir -p "$scratch/data" "$scratch/elsewhere"
cd "$scratch/elsewhere" || exit 1
for language in 1 2; do
  out=$(printf 'advance 2\nnew-game\ngoto hub\nadvance 1\nmissing\n' |
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$scratch/moved/bin/sprout" --headless \
        --data-dir "$scratch/data" --language $language --script - 2>&1)
  status=$?
  printf '%s\n' "$out" | grep -a '^ok\|^FAIL\|^missing'
  [ $status -eq 0 ] || { echo "FAIL: language $language exit $status"; exit 1; }
  printf '%s\n' "$out" | grep -aq '^missing pictures 0, missing files 0$' || { echo "FAIL: language $language misses files"; exit 1; }
done
"$scratch/moved/bin/sprout-data" lint "$scratch/moved/share/sprout" >/dev/null || { echo "FAIL: the installed pack is not whole"; exit 1; }
rm -rf "$scratch"
echo "install ok"
