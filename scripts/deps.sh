#!/bin/sh
# Installs the Debian packages Sprout builds and runs with, when they are missing.
set -eu
packages="build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libplist-dev libsqlite3-dev libfontconfig-dev
librsvg2-dev libcairo2-dev libpng-dev libjpeg-dev libmp3lame-dev libmpg123-dev zlib1g-dev fonts-wqy-microhei googletest libgtest-dev libgmock-dev libbenchmark-dev
opencc libopencc-dev default-jdk-headless xvfb xauth appstream desktop-file-utils help2man file python3-fonttools"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
