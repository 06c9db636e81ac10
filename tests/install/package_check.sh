#!/bin/sh
# Builds the Debian package from the build, checks what it holds, unpacks it into a scratch root with
# dpkg -x and plays the installed game's title there, on its own content, in both languages; lintian
# (when installed) must find no error or warning.
# package_check.sh BUILD_DIR SCRATCH
set -u
build=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/out" || exit 1
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$scratch"/out/sprout_*_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { echo "FAIL: no sprout_VERSION_ARCH.deb"; exit 1; }
dpkg-deb -I "$deb" control >"$scratch/control" || { echo "FAIL: dpkg-deb -I"; exit 1; }
grep -q '^Depends: .*libsdl2-2.0-0' "$scratch/control" || { echo "FAIL: no dependencies from shlibdeps"; exit 1; }
grep -q '^Section: games' "$scratch/control" || { echo "FAIL: not in section games"; exit 1; }
dpkg-deb -x "$deb" "$scratch/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
root=$scratch/root/usr
for f in games/sprout share/games/sprout/Mission.plist share/man/man6/sprout.6.gz share/doc/sprout/copyright \
         share/doc/sprout/changelog.gz share/applications/com.sproutstudio.Sprout.desktop \
         share/metainfo/com.sproutstudio.Sprout.metainfo.xml share/icons/hicolor/256x256/apps/com.sproutstudio.Sprout.png; do
  [ -e "$root/$f" ] || { echo "FAIL: $f not in the package"; exit 1; }
done
[ ! -e "$root/bin" ] || { echo "FAIL: the package has /usr/bin"; exit 1; }
if file "$root/games/sprout" | grep -q 'not stripped'; then echo "FAIL: the game is not stripped"; exit 1; fi
mkdir -p "$scratch/data" "$scratch/elsewhere"
cd "$scratch/elsewhere" || exit 1
for language in 1 2; do
  newgame=button_newgame.png
  [ $language -eq 1 ] || newgame=button_newgame_ft.png
  out=$(printf 'advance 3\nexpect-picture %s\nmissing\nquit\n' "$newgame" |
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/games/sprout" --headless \
        --data-dir "$scratch/data" --language $language --script - 2>&1)
  status=$?
  printf '%s\n' "$out" | grep -a '^ok\|^FAIL\|^missing'
  [ $status -eq 0 ] || { echo "FAIL: language $language exit $status"; exit 1; }
  printf '%s\n' "$out" | grep -aq '^missing pictures 0, missing files 0$' || { echo "FAIL: language $language misses files"; exit 1; }
done
if command -v lintian >/dev/null 2>&1; then
  findings=$(lintian "$deb" 2>/dev/null | grep '^[EW]:')
  [ -z "$findings" ] || { printf '%s\n' "$findings"; echo "FAIL: lintian"; exit 1; }
fi
rm -rf "$scratch"
echo "package ok"
