# Sourced by tools/setup.sh: the web build. Its C libraries (SDL2 and its
# satellites, FreeType with PNG for the colour emoji, libpng, zlib, SQLite) are
# compiled with Debian's emscripten from Debian's own source packages, because
# emscripten's ports would download theirs. They are built once into a cache
# outside the clone, one folder per set of versions; a second build finds them.

# Node itself comes with emscripten; npm installs playwright-core, the browser test's driver.
WEB_PACKAGES="emscripten dpkg-dev tcl python3-fonttools chromium"

# Debian source package, and the upstream version the web build was made with.
WEB_SOURCES="zlib=1.2.13 libpng1.6=1.6.39 freetype=2.12.1 sqlite3=3.40.1 libsdl2=2.26.5
  libsdl2-ttf=2.20.1 libsdl2-image=2.6.3 libsdl2-mixer=2.6.2"
WEB_CACHE_ROOT=${TAPKITCHEN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tapkitchen-web}

# Debian's emcc runs its JavaScript tools with Debian's own Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

tk_web_fail() { echo "web build: $*" >&2; exit 1; }

# The folder of the built libraries (include/, lib/) for these versions, this
# compiler and this recipe (the two functions below that build them).
tk_web_libs_dir() {
  local emcc_version recipe key
  emcc_version=$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
  recipe=$(declare -f tk_web_libs tk_web_cmake | md5sum | cut -c1-8)
  key="emcc-${emcc_version}_$(echo $WEB_SOURCES | tr ' =' '_-')_$recipe"
  echo "$WEB_CACHE_ROOT/$key"
}

tk_web_setup() {
  PACKAGES=$WEB_PACKAGES tk_install_packages
  command -v npm >/dev/null || PACKAGES=npm tk_install_packages
  # Installed already at the version the lock file names.
  node -e 'process.exit(require("./web/package-lock.json").packages["node_modules/playwright-core"].version ===
    require("./web/node_modules/playwright-core/package.json").version ? 0 : 1)' 2>/dev/null && return 0
  (cd web && timeout 300 npm ci --no-audit --no-fund >/dev/null 2>&1) ||
    tk_web_fail "npm could not install playwright-core (no network?)"
}

# Debian's source packages come from deb-src lines beside the binary ones.
tk_web_source_lines() {
  local list=/etc/apt/sources.list.d/tapkitchen-src.sources
  [ -f "$list" ] && return 0
  [ "$(id -u)" -eq 0 ] || tk_web_fail "needs deb-src lines for apt-get source; as root it adds $list itself"
  [ -f /etc/apt/sources.list.d/debian.sources ] || tk_web_fail "no /etc/apt/sources.list.d/debian.sources to mirror as deb-src lines"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  timeout 300 apt-get update -qq -o Acquire::Retries=0 >/dev/null 2>&1 || {
    rm -f "$list"; tk_web_fail "apt-get update could not reach Debian's source packages (no network?)"; }
}

tk_web_fetch() {
  local dir=$1 names=() pkg
  for pkg in $WEB_SOURCES; do names+=("${pkg%%=*}"); done
  # Once more after reading the package lists afresh: they may be older than the sources.
  (cd "$dir" && timeout 600 apt-get source -qq -o Acquire::Retries=0 "${names[@]}" >fetch.log 2>&1) ||
    (timeout 300 apt-get update -qq >/dev/null 2>&1 &&
     cd "$dir" && timeout 600 apt-get source -qq -o Acquire::Retries=0 "${names[@]}" >fetch.log 2>&1) ||
    tk_web_fail "apt-get source could not fetch ${names[*]} (no network?); see $dir/fetch.log"
  for pkg in $WEB_SOURCES; do
    ls -d "$dir"/*-"${pkg#*=}"*/ >/dev/null 2>&1 ||
      tk_web_fail "Debian's ${pkg%%=*} is no longer version ${pkg#*=}; update WEB_SOURCES in tools/web-libs.sh"
  done
}

tk_web_cmake() {
  local src=$1 prefix=$2; shift 2
  emcmake cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$src/build.log" 2>&1 &&
    cmake --build "$src/build" -j "$(nproc)" >>"$src/build.log" 2>&1 &&
    cmake --install "$src/build" >>"$src/build.log" 2>&1 || tk_web_fail "building $(basename "$src") failed; see $src/build.log"
}

tk_web_libs() {
  local libs work prefix
  libs=$(tk_web_libs_dir)
  [ -f "$libs/done" ] && return 0
  tk_web_source_lines
  # A build that stopped half-way starts again from the sources.
  work="$libs.work"
  rm -rf "$work" && mkdir -p "$work"
  echo "== web libraries: building once into $libs"
  tk_web_fetch "$work"
  prefix="$work/prefix"
  mkdir -p "$prefix/lib" "$prefix/include"
  # zlib's own CMake wants a Windows resource file; it is a handful of C files.
  (cd "$work"/zlib-*/ && for c in *.c; do emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c" -o "${c%.c}.o" || exit 1; done &&
    emar rcs "$prefix/lib/libz.a" ./*.o && cp zlib.h zconf.h "$prefix/include/") || tk_web_fail "building zlib failed"
  tk_web_cmake "$(echo "$work"/libpng1.6-*/)" "$prefix" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  tk_web_cmake "$(echo "$work"/freetype-*/)" "$prefix" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
  # SQLite as its one-file amalgamation, made by its own build, without threads.
  (cd "$work"/sqlite3-*/ && mkdir -p bld && cd bld && ../configure >/dev/null 2>&1 && make sqlite3.c >/dev/null 2>&1 &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") ||
    tk_web_fail "building sqlite3 failed"
  tk_web_cmake "$(echo "$work"/libsdl2-2.*/)" "$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  tk_web_cmake "$(echo "$work"/libsdl2-ttf-*/)" "$prefix" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  tk_web_cmake "$(echo "$work"/libsdl2-image-*/)" "$prefix" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  tk_web_cmake "$(echo "$work"/libsdl2-mixer-*/)" "$prefix" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  rm -rf "$libs" && mkdir -p "$(dirname "$libs")" && mv "$prefix" "$libs" && touch "$libs/done"
  rm -rf "$work"
}

# Builds the web version into build/web/site. The spoken clips come from the
# desktop program of the given preset, since a page cannot run espeak-ng.
tk_web_build() {
  local native=$1 libs
  tk_web_libs
  libs=$(tk_web_libs_dir)
  tk_build "$native" --target tapkitchen
  "build/$native/tapkitchen" voices build/web-voices || tk_web_fail "the spoken clips could not be made"
  cmake --preset web -DTK_WEB_LIBS="$libs" -DTK_WEB_VOICES="$PWD/build/web-voices" >/dev/null || exit 1
  cmake --build --preset web -j "$(nproc)" || exit 1
}
