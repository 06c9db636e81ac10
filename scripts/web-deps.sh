#!/bin/sh
# Builds the libraries of the browser build with emscripten, from Debian's own source packages, once:
#   ./scripts/web-deps.sh        prints the prefix (include/, lib/) on its last line
# Sources come through a private apt configuration with a deb-src stanza (the system's sources stay as
# they are) into ${XDG_CACHE_HOME:-~/.cache}/sprout/web-src; each library is built into
# ${XDG_CACHE_HOME:-~/.cache}/sprout/web-deps/<versions>, where <versions> names the source packages, the
# compiler and this script, so a fresh clone on the same machine rebuilds nothing. Only the libraries'
# code is built: no tests, tools or documents. SPROUT_WEB_JOBS sets the parallel compiles (default 2).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/sprout
jobs=${SPROUT_WEB_JOBS:-2}
packages="libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libpng1.6 zlib sqlite3 libplist mpg123"
export NODE_PATH=/usr/share/nodejs

log() { echo "web-deps: $*" >&2; }

# --- the private apt configuration and the source packages ---
apt_dir=$cache/apt
src=$cache/web-src
mkdir -p "$apt_dir/lists/partial" "$src"
cat >"$apt_dir/sources.list" <<'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
apt_private() {
  apt-get -o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=/nonexistent \
    -o Dir::State::Lists="$apt_dir/lists" -o Debug::NoLocking=1 "$@"
}
dsc_of() { ls "$src"/"$1"_*.dsc 2>/dev/null | sort -V | tail -n1; }
fetch_needed=""
for p in $packages; do [ -n "$(dsc_of "$p")" ] || fetch_needed="$fetch_needed $p"; done
if [ -n "$fetch_needed" ]; then
  log "fetching the sources of$fetch_needed"
  apt_private update -qq
  (cd "$src" && apt_private source --download-only -qq $fetch_needed)
fi

emcc_version=$(emcc --version | head -n1 | sed 's/.*) //; s/ .*//')
versions=""
for p in $packages; do versions="$versions $(basename "$(dsc_of "$p")" .dsc)"; done
recipe=$(sha256sum "$0" | cut -c1-12)
key=$(echo "emcc-$emcc_version $versions $recipe" | sha256sum | cut -c1-16)
root=$cache/web-deps/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi
log "building into $root ($versions)"
rm -rf "$root"
mkdir -p "$root/src" "$prefix/include" "$prefix/lib"
echo "emcc $emcc_version:$versions" >"$root/versions"

unpack() {  # unpack PACKAGE: the Debian tree with its patches, echoes its folder
  dir=$root/src/$1
  [ -d "$dir" ] || dpkg-source --no-check -x "$(dsc_of "$1")" "$dir" >/dev/null
  echo "$dir"
}

CFLAGS_COMMON="-O2 -DNDEBUG"

# compile_archive NAME "FLAGS" FILE...: each file compiled on its own (in parallel), then one archive
compile_archive() {
  name=$1
  flags=$2
  shift 2
  out=$root/obj/$name
  mkdir -p "$out"
  for f in "$@"; do echo "$f"; done |
    FLAGS="$flags" OUT="$out" xargs -P "$jobs" -I{} sh -c \
      'f={}; o="$OUT/$(echo "$f" | tr / _).o"; case "$f" in *.cc|*.cpp) c=em++ ;; *) c=emcc ;; esac; $c $FLAGS -c "$f" -o "$o"'
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "$out"/*.o
}

# zlib: its C files, zconf.h from its template
d=$(unpack zlib)
cp "$d/zconf.h.in" "$prefix/include/zconf.h"
cp "$d/zlib.h" "$prefix/include/"
(cd "$d" && compile_archive z "$CFLAGS_COMMON -DHAVE_UNISTD_H -DHAVE_STDARG_H -I$prefix/include" adler32.c compress.c crc32.c deflate.c \
  gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
log "zlib"

# libpng: its library files with the stock configuration
d=$(unpack libpng1.6)
cp "$d/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
cp "$d/png.h" "$d/pngconf.h" "$prefix/include/"
(cd "$d" && compile_archive png "$CFLAGS_COMMON -I$prefix/include -DPNG_ARM_NEON_OPT=0" png.c pngerror.c \
  pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c \
  pngwrite.c pngwtran.c pngwutil.c)
log "libpng"

# freetype: its own CMake, with our zlib and without the other optional libraries
d=$(unpack freetype)
emcmake cmake -S "$d" -B "$root/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$root/build/freetype" -j "$jobs" >/dev/null
cmake --install "$root/build/freetype" >/dev/null
log "freetype"

# harfbuzz: the one-file build, with its FreeType functions
d=$(unpack harfbuzz)
mkdir -p "$prefix/include/harfbuzz"
cp "$d"/src/hb.h "$d"/src/hb-*.h "$prefix/include/harfbuzz/"
(cd "$d" && compile_archive harfbuzz "$CFLAGS_COMMON -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE \
  -I$prefix/include/freetype2" src/harfbuzz.cc)
log "harfbuzz"

# SDL2: its own CMake, the library alone
d=$(unpack libsdl2)
emcmake cmake -S "$d" -B "$root/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_PTHREADS=OFF >/dev/null
cmake --build "$root/build/sdl2" -j "$jobs" >/dev/null
cmake --install "$root/build/sdl2" >/dev/null
log "SDL2"
sdl_flags="$CFLAGS_COMMON -I$prefix/include -I$prefix/include/SDL2"

# SDL2_image: PNG through libpng (loading and saving), JPEG through its bundled stb_image
d=$(unpack libsdl2-image)
cp "$d/SDL_image.h" "$prefix/include/SDL2/"
(cd "$d" && compile_archive SDL2_image "$sdl_flags -DLOAD_PNG -DLOAD_JPG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 \
  -DSDL_IMAGE_SAVE_JPG=0" IMG.c IMG_png.c IMG_jpg.c IMG_stb.c IMG_bmp.c IMG_avif.c IMG_gif.c IMG_jxl.c \
  IMG_lbm.c IMG_pcx.c IMG_pnm.c IMG_qoi.c IMG_svg.c IMG_tga.c IMG_tif.c IMG_webp.c IMG_xcf.c IMG_xpm.c \
  IMG_xv.c IMG_xxx.c)
log "SDL2_image"

# SDL2_ttf: with harfbuzz shaping
d=$(unpack libsdl2-ttf)
cp "$d/SDL_ttf.h" "$prefix/include/SDL2/"
(cd "$d" && compile_archive SDL2_ttf "$sdl_flags -I$prefix/include/freetype2 -I$prefix/include/harfbuzz \
  -DTTF_USE_HARFBUZZ=1" SDL_ttf.c)
log "SDL2_ttf"

# SDL2_mixer: WAV and MP3 (its bundled dr_mp3)
d=$(unpack libsdl2-mixer)
cp "$d/include/SDL_mixer.h" "$prefix/include/SDL2/"
(cd "$d" && compile_archive SDL2_mixer "$sdl_flags -Iinclude -Isrc -Isrc/codecs -DMUSIC_WAV -DMUSIC_MP3_DRMP3" \
  src/mixer.c src/music.c src/effect_position.c src/effect_stereoreverse.c src/effects_internal.c \
  src/utils.c src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/music_wav.c src/codecs/music_drmp3.c \
  src/codecs/mp3utils.c)
log "SDL2_mixer"

# SQLite: the amalgamation generated natively (tclsh) from the Debian tree, then compiled alone
d=$(unpack sqlite3)
mkdir -p "$root/build/sqlite"
(cd "$root/build/sqlite" && "$d/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h >/dev/null)
cp "$root/build/sqlite/sqlite3.h" "$prefix/include/"
(cd "$root/build/sqlite" && compile_archive sqlite3 "$CFLAGS_COMMON -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0" sqlite3.c)
log "sqlite"

# libplist: its C files and libcnary, with a small config.h
d=$(unpack libplist)
cat >"$d/config.h" <<'EOF'
#define HAVE_GMTIME_R 1
#define HAVE_LOCALTIME_R 1
#define HAVE_TIMEGM 1
#define HAVE_STRNDUP 1
#define HAVE_STRPTIME 1
#define PACKAGE_VERSION "2.2.0"
EOF
mkdir -p "$prefix/include/plist"
cp "$d"/include/plist/plist.h "$prefix/include/plist/"
(cd "$d" && compile_archive plist "$CFLAGS_COMMON -DHAVE_CONFIG_H -I. -Iinclude -Isrc -Ilibcnary/include" \
  src/base64.c src/bplist.c src/bytearray.c src/hashtable.c src/plist.c src/ptrarray.c src/time64.c \
  src/xplist.c libcnary/node.c libcnary/node_list.c)
log "libplist"

# libmpg123: configured natively for its config.h (sizes set to wasm32's), its generic C decoder compiled
d=$(unpack mpg123)
mkdir -p "$root/build/mpg123"
(cd "$root/build/mpg123" && "$d/configure" --disable-shared --enable-static --with-cpu=generic_fpu --disable-modules \
  --disable-network --disable-ipv6 --with-audio=dummy --with-default-audio=dummy >/dev/null)
sed -i 's/^#define SIZEOF_LONG 8/#define SIZEOF_LONG 4/; s/^#define SIZEOF_SIZE_T 8/#define SIZEOF_SIZE_T 4/;
  s/^#define SIZEOF_SSIZE_T 8/#define SIZEOF_SSIZE_T 4/' "$root/build/mpg123/src/config.h"
cp "$root/build/mpg123/src/libmpg123/mpg123.h" "$d/src/libmpg123/fmt123.h" "$prefix/include/"
mpg_files=""
for f in parse frame format dct64 id3 optimize readers tabinit libmpg123 index layer1 layer2 layer3 equalizer \
  synth_8bit synth synth_s32 synth_real lfs_alias icy icy2utf8 feature ntom stringbuf; do
  mpg_files="$mpg_files src/libmpg123/$f.c"
done
(cd "$d" && compile_archive mpg123 "$CFLAGS_COMMON -DHAVE_CONFIG_H -DOPT_GENERIC -DREAL_IS_FLOAT \
  -I$root/build/mpg123/src -I$prefix/include -Isrc -Isrc/compat -Isrc/libmpg123" $mpg_files src/compat/compat.c src/compat/compat_str.c)
log "libmpg123"

rm -rf "$root/src" "$root/build" "$root/obj"
date -u >"$root/done"
echo "$prefix"
