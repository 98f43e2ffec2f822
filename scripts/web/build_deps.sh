#!/usr/bin/env bash
# Builds the libraries the web build links (zlib, FreeType, SDL2, SDL2_ttf, SQLite) for wasm, from
# Debian's own source packages, into build-web/deps/prefix. Runs once: a finished prefix is kept and
# reused (delete build-web/deps to build it again).
#
# No deb-src line needs to be configured: a private sources list is made from the machine's own
# configured Debian mirror (its deb822 or one-line entries, with their signing keys, so every download
# is checked against the archive's signatures), and apt is pointed at it and at a private lists folder,
# so the machine's own apt settings stay as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deps="${LD_WEB_DEPS:-$root/build-web/deps}"
prefix="$deps/prefix"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [ -f "$prefix/.complete" ]; then
  echo "web deps: reusing $prefix"
  exit 0
fi

mkdir -p "$deps/src" "$deps/apt/lists/partial" "$deps/apt/sources.d" "$prefix/lib" "$prefix/include"

# The private sources list: the machine's Debian entries, as source entries.
sources="$deps/apt/sources.d"
rm -f "$sources"/*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  if grep -qi '^URIs:.*debian' "$f"; then
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$sources/$(basename "$f")"
  fi
done
if [ -f /etc/apt/sources.list ]; then
  { grep -E '^deb[[:space:]].*debian' /etc/apt/sources.list || true; } |
    sed -E 's/^deb[[:space:]]/deb-src /' >"$sources/machine.list"
fi
if ! ls "$sources"/* >/dev/null 2>&1 || ! cat "$sources"/* | grep -q .; then
  echo "web deps: no Debian mirror found in the machine's apt sources" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$sources"
          -o "Dir::State::Lists=$deps/apt/lists" -o "Debug::NoLocking=1")

cd "$deps/src"
if ! ls libsdl2_*.dsc libsdl2-ttf_*.dsc freetype_*.dsc zlib_*.dsc sqlite3_*.dsc >/dev/null 2>&1; then
  echo "web deps: fetching Debian's source packages"
  apt-get "${apt_opts[@]}" update -q
  apt-get "${apt_opts[@]}" source --download-only libsdl2 libsdl2-ttf freetype zlib sqlite3
fi

unpack() { # unpack PACKAGE -> prints the folder
  local dsc
  dsc="$(ls "$1"_*.dsc | head -n1)"
  local dir="$deps/src/$1"
  if [ ! -d "$dir" ]; then
    # The files were checked by apt against the archive's signed index; dpkg-source's own check of
    # the uploader's signature needs keys this machine does not keep, so its warning goes to a log.
    dpkg-source -x --skip-patches "$dsc" "$dir" >"$deps/src/$1.unpack.log" 2>&1
  fi
  echo "$dir"
}

cflags="-O2"

# SQLite's one large file compiles on its own core while the others build.
echo "web deps: SQLite"
qdir="$(unpack sqlite3)"
(
  if [ ! -f "$deps/obj/sqlite/sqlite3.c" ]; then
    mkdir -p "$deps/obj/sqlite"
    (cd "$deps/obj/sqlite" && "$qdir/configure" >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  fi
  # No threads in the page; no extension loading; the rest as the desktop's store expects.
  emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -c "$deps/obj/sqlite/sqlite3.c" -o "$deps/obj/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/obj/sqlite/sqlite3.o"
  cp "$deps/obj/sqlite/sqlite3.h" "$prefix/include/"
) &
sqlite_job=$!

echo "web deps: zlib"
zdir="$(unpack zlib)"
mkdir -p "$deps/obj/zlib"
(
  cd "$deps/obj/zlib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    emcc $cflags -DHAVE_UNISTD_H -c "$zdir/$c.c" -o "$c.o" &
  done
  wait
  emar rcs "$prefix/lib/libz.a" ./*.o
)
cp "$zdir/zlib.h" "$zdir/zconf.h" "$prefix/include/"

echo "web deps: FreeType"
fdir="$(unpack freetype)"
emcmake cmake -S "$fdir" -B "$deps/obj/freetype" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  >/dev/null
cmake --build "$deps/obj/freetype" -j"$jobs" >/dev/null
cmake --install "$deps/obj/freetype" >/dev/null

echo "web deps: SDL2"
sdir="$(unpack libsdl2)"
emcmake cmake -S "$sdir" -B "$deps/obj/sdl2" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
cmake --build "$deps/obj/sdl2" -j"$jobs" >/dev/null
cmake --install "$deps/obj/sdl2" >/dev/null

echo "web deps: SDL2_ttf"
tdir="$(unpack libsdl2-ttf)"
emcmake cmake -S "$tdir" -B "$deps/obj/sdl2_ttf" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -Dfreetype_DIR="$prefix/lib/cmake/freetype" >/dev/null
cmake --build "$deps/obj/sdl2_ttf" -j"$jobs" >/dev/null
cmake --install "$deps/obj/sdl2_ttf" >/dev/null

wait "$sqlite_job"
touch "$prefix/.complete"
echo "web deps: ready in $prefix"
