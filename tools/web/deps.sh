#!/usr/bin/env bash
# tools/web/deps.sh SYSROOT: the game's libraries for the browser, each built with emcc from
# Debian's source package of the version this machine's Debian has. A build goes into a cache
# outside the checkout, keyed by the package's version and its recipe below, so a second run
# (or another checkout) builds nothing; SYSROOT is then laid out as links to the cached builds,
# in one include/ and lib/ tree, for the game's own build.
#
# The table is the one place that says which library comes from which source package; a
# recipe runs in the unpacked source with $P the install prefix and $S the SYSROOT built so far.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sysroot=$(realpath -m "$1")
cache=${TANGENT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tangent-web}
jobs=${DEV_JOBS:-4}
export PATH=$PATH:/usr/sbin  # icupkg lives there, on root's PATH only
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's own scripts find their modules there
mkdir -p "$cache/src"
aptconf=$("$here/apt-sources.sh" "$(dirname "$sysroot")/apt")
# The source lists are fetched once per day at most.
lists=$(dirname "$aptconf")/lists
if [[ -z $(find "$lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null) ]]; then
  apt-get -c "$aptconf" update -qq
fi

# Flags every library shares with the game: pthreads for the worker pool, and float maths
# without contraction so a wasm build rounds as the desktop build does.
export CFLAGS="-O2 -pthread -ffp-contract=off"
export CXXFLAGS="$CFLAGS"
cmake_lib() {  # cmake_lib [CMAKE ARGS...]: configure, build and install the library in the cwd
  emcmake cmake -S . -B _web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
    -DCMAKE_PREFIX_PATH="$S" -DCMAKE_FIND_ROOT_PATH="$S" -DBUILD_SHARED_LIBS=OFF "$@" >_web.log
  cmake --build _web -j "$jobs" >>_web.log
  cmake --install _web >>_web.log
}
compile_lib() {  # compile_lib NAME FLAGS -- SOURCES...: a static library from sources as they stand
  local name=$1; shift
  local flags=()
  while [[ $1 != -- ]]; do flags+=("$1"); shift; done
  shift
  mkdir -p _obj "$P/lib"
  local objs=() src
  for src in "$@"; do objs+=("_obj/$(echo "$src" | tr / _).o"); done
  for src in "$@"; do
    case $src in
      *.c) echo "emcc $CFLAGS ${flags[*]} -c $src -o _obj/$(echo "$src" | tr / _).o" ;;
      *) echo "em++ $CXXFLAGS -std=c++17 ${flags[*]} -c $src -o _obj/$(echo "$src" | tr / _).o" ;;
    esac
  done | xargs -P "$jobs" -I{} sh -c '{}' >>_web.log 2>&1
  emar rcs "$P/lib/lib$name.a" "${objs[@]}"
}
headers() {  # headers DEST FILES...: copies headers into $P/include/DEST
  local dest=$P/include/$1; shift
  mkdir -p "$dest"
  cp "$@" "$dest/"
}

recipe_zlib() {
  # Its CMake build fails on Debian's tarball; the library is its C files.
  compile_lib z -DHAVE_UNISTD_H -- adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c \
    gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  headers . zlib.h zconf.h
}
recipe_libsdl2() {
  cmake_lib -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_THREADS=ON
}
recipe_libstb() {
  # Images and Ogg Vorbis sounds: each header's implementation compiled once, as Debian's libstb.
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n' >_stb_image.c
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' >_stb_image_write.c
  compile_lib stb -I. -- _stb_image.c _stb_image_write.c stb_vorbis.c
  headers stb stb_image.h stb_image_write.h
  cp stb_vorbis.c "$P/include/stb/stb_vorbis.h"  # the decoder's header is its own source, as Debian installs it
}
recipe_freetype() {
  # zlib is ours (its bundled copy would clash with it at the link)
  cmake_lib -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$S/include" -DZLIB_LIBRARY="$S/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
recipe_harfbuzz() {
  # HarfBuzz builds as one translation unit that includes the rest.
  compile_lib harfbuzz -I"$S/include/freetype2" -DHAVE_FREETYPE=1 -DHAVE_PTHREAD=1 -- src/harfbuzz.cc
  mkdir -p "$P/include/harfbuzz"
  cp src/hb.h src/hb-*.h "$P/include/harfbuzz/"
}
recipe_libsdl2-ttf() {
  compile_lib SDL2_ttf -I"$S/include" -I"$S/include/SDL2" -I"$S/include/freetype2" -I"$S/include/harfbuzz" \
    -DTTF_USE_HARFBUZZ=1 -- SDL_ttf.c
  headers SDL2 SDL_ttf.h
}
recipe_box2d() {
  cmake_lib -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
recipe_sqlite3() {
  # The amalgamation (sqlite3.c) is generated from the source tree by its own host build.
  mkdir -p _host && (cd _host && CFLAGS= ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  compile_lib sqlite3 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -- _host/sqlite3.c
  headers . _host/sqlite3.h
}
recipe_icu() {
  # Cross-building ICU takes a host build for its data tools. The data is cut down to what the
  # text layer reads (break iterators with the Thai dictionary, properties, bidi, normalisation):
  # the full set is 31 MB.
  cd source
  mkdir -p _host && (cd _host && CFLAGS= CXXFLAGS= ../configure --disable-tests --disable-samples \
    --disable-extras >/dev/null && make -j "$jobs" >/dev/null)
  local dat=data/in/icudt72l.dat
  icupkg -l "$dat" | grep -E '^(brkitr/|cnvalias\.icu$|nfkc\.nrm$|ulayout\.icu$|uemoji\.icu$)' >_keep.txt
  icupkg -l "$dat" | grep -vxF -f _keep.txt >_drop.txt
  mkdir -p _filtered  # the items are named after the file: it keeps its name
  icupkg -r _drop.txt "$dat" _filtered/icudt72l.dat
  cp _filtered/icudt72l.dat "$dat"
  mkdir -p _wasm && cd _wasm
  emconfigure ../configure --host=i686-pc-linux-gnu --with-cross-build="$PWD/../_host" \
    --enable-static --disable-shared --disable-tools --disable-tests --disable-samples --disable-extras \
    --with-data-packaging=static --prefix="$P" >/dev/null
  mkdir -p lib bin  # the top-level make would make them
  emmake make -j "$jobs" -C common >/dev/null
  emmake make -j "$jobs" -C i18n >/dev/null
  # ICU's own data step writes host assembly; the data as a C array (the symbol the library
  # looks for) compiles for wasm.
  ../_host/bin/genccode -q -d . ../_filtered/icudt72l.dat
  sed -i 's/icudt72l_dat=/icudt72_dat=/' icudt72l_dat.c
  emcc $CFLAGS -I../common -c icudt72l_dat.c -o icudt72l_dat.o
  mkdir -p "$P/lib" "$P/include/unicode"
  emar rcs "$P/lib/libicudata.a" icudt72l_dat.o
  cp lib/libicuuc.a lib/libicui18n.a "$P/lib/"
  cp ../common/unicode/*.h ../i18n/unicode/*.h "$P/include/unicode/"
}
recipe_libzip() {
  cmake_lib -DSIZEOF_OFF_T=8 -DSIZEOF_SIZE_T=4 -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_INCLUDE_DIR="$S/include" -DZLIB_LIBRARY="$S/lib/libz.a"
}
recipe_mbedtls() {
  cmake_lib -DENABLE_TESTING=OFF -DENABLE_PROGRAMS=OFF -DMBEDTLS_FATAL_WARNINGS=OFF
}
recipe_pugixml() {
  compile_lib pugixml -- src/pugixml.cpp
  headers . src/pugixml.hpp src/pugiconfig.hpp
}
recipe_nlohmann-json3() {
  mkdir -p "$P/include" && cp -r single_include/nlohmann "$P/include/"
}
recipe_imgui() {
  compile_lib imgui -I. -I"$S/include/SDL2" -- imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
    backends/imgui_impl_sdl.cpp backends/imgui_impl_sdlrenderer.cpp misc/cpp/imgui_stdlib.cpp
  headers imgui imgui.h imconfig.h imgui_internal.h imstb_rectpack.h imstb_textedit.h imstb_truetype.h \
    misc/cpp/imgui_stdlib.h
  headers imgui/backends backends/imgui_impl_sdl.h backends/imgui_impl_sdlrenderer.h
}

# Source package, in build order (a library follows those it is built on).
packages=(zlib libsdl2 libstb freetype harfbuzz libsdl2-ttf box2d sqlite3 icu libzip mbedtls pugixml nlohmann-json3
          imgui)

# A build's key: its recipe, the helpers the recipe calls, and the shared flags.
recipe_hash() {
  local body helper
  body=$(declare -f "recipe_$1")
  for helper in cmake_lib compile_lib headers; do
    [[ $body == *"$helper "* ]] && body+=$(declare -f "$helper")
  done
  echo "$body$CFLAGS" | sha256sum | cut -c1-10
}
rm -rf "$sysroot"
mkdir -p "$sysroot"
for pkg in "${packages[@]}"; do
  version=$(apt-cache -c "$aptconf" showsrc --only-source "$pkg" | awk '/^Version:/ {print $2}' | sort -V | tail -1)
  [[ -n $version ]] || { echo "web deps: no source package $pkg in the Debian sources" >&2; exit 1; }
  key="$pkg-${version//[:~]/_}-$(recipe_hash "$pkg")"
  P=$cache/built/$key
  S=$sysroot
  if [[ ! -e $P.done ]]; then
    echo "web deps: building $pkg $version with emcc"
    work=$cache/work/$key
    rm -rf "$work" "$P" "$P.done"
    mkdir -p "$work" "$P"
    (cd "$cache/src" && apt-get -c "$aptconf" source --download-only -qq "$pkg=$version" >/dev/null 2>&1)
    dsc=$(ls "$cache/src/${pkg}_${version#*:}.dsc")
    dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null
    # errexit holds inside the recipe only outside a condition
    set +e
    (set -e; cd "$work/src"; "recipe_$pkg")
    status=$?
    set -e
    if ((status)); then
      echo "web deps: $pkg failed to build; its log is in $work/src (_web.log)" >&2
      exit 1
    fi
    touch "$P.done"
    rm -rf "$work"
  fi
  cp -rs "$P/." "$sysroot/"
done
echo "web deps: ready in $sysroot"
