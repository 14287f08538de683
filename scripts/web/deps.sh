#!/usr/bin/env bash
# Builds the C and C++ libraries of the web build with emscripten, from Debian's source packages:
# SDL2, SDL2_image (its own stb decoders), SDL2_ttf (no HarfBuzz), SDL2_mixer (its own
# stb_vorbis), FreeType (with zlib and libpng, for the colour emoji font's PNG glyphs), SQLite
# and pugixml, each static, installed into one prefix.
#
# The sources come from `apt-get source` through an apt configuration of our own under the cache
# folder (its own sources list with the deb-src lines of this machine's suite, its own package
# lists), so the machine's apt configuration is never touched. Each package is built once per
# version and recipe: a stamp in the cache names the version and the build function's checksum,
# and a later run with the same two does nothing for it.
#
# The cache folder is KANA_WEB_DEPS (default build-web/deps); point several worktrees at one
# to share a build. Prints nothing but progress; the prefix is $KANA_WEB_DEPS/prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD

DEPS=${KANA_WEB_DEPS:-$ROOT/build-web/deps}
mkdir -p "$DEPS"
DEPS=$(cd "$DEPS" && pwd)
PREFIX=$DEPS/prefix
APT=$DEPS/apt
SOURCES=$DEPS/src
STAMPS=$DEPS/stamps
JOBS=${KANA_WEB_JOBS:-6}

export NODE_PATH=/usr/share/nodejs
# Debian's emscripten ships its system libraries prebuilt in a read-only cache; every library
# here is built by us, so nothing needs to be written there.
export EMCC_SKIP_SANITY_CHECK=1

# The package names as Debian's source packages spell them, in build order (each after what it
# uses).
PACKAGES=(libsdl2 zlib libpng1.6 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 pugixml)

# --- the private apt configuration ------------------------------------------------------------

# The machine's suite and mirrors, read from its own apt sources (deb822 or one-line form), as
# deb-src lines of our own list.
write_sources_list() {
    local list=$APT/sources.list keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    local suites uris entries=()
    . /etc/os-release
    local codename=${VERSION_CODENAME:-bookworm}
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        # deb822 stanzas: pair each URIs: with the Suites: of the same stanza.
        while IFS='|' read -r uris suites; do
            for suite in $suites; do entries+=("$uris $suite"); done
        done < <(awk '/^URIs:/{u=$2} /^Suites:/{s=$2; for(i=3;i<=NF;i++) s=s" "$i}
                      /^$/{if(u&&s) print u"|"s; u=""; s=""} END{if(u&&s) print u"|"s}' \
            /etc/apt/sources.list.d/debian.sources)
    fi
    if [ ${#entries[@]} -eq 0 ] && [ -f /etc/apt/sources.list ]; then
        while read -r _ uri suite _; do entries+=("$uri $suite"); done \
            < <(grep -E '^deb\s' /etc/apt/sources.list | sed 's/\[[^]]*\]//')
    fi
    [ ${#entries[@]} -gt 0 ] || entries=("http://deb.debian.org/debian $codename")
    : >"$list.new"
    for entry in "${entries[@]}"; do
        echo "deb-src [signed-by=$keyring] ${entry% *} ${entry#* } main" >>"$list.new"
    done
    mv "$list.new" "$list"
}

APT_OPTIONS=()
setup_apt() {
    mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial"
    write_sources_list
    APT_OPTIONS=(-o "Dir::Etc::SourceList=$APT/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache"
        -o "Dir::Etc::Preferences=/dev/null" -o "Dir::Etc::PreferencesParts=/dev/null"
        -o APT::Sandbox::User=root -qq)
    # Package lists of a day or older are fetched again, so a security update's source arrives.
    if [ -z "$(find "$APT/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
        echo "web deps: reading the source package lists"
        apt-get "${APT_OPTIONS[@]}" update
    fi
}

# The version apt would fetch for a source package (from its .dsc name).
source_version() {
    apt-get "${APT_OPTIONS[@]}" source --print-uris "$1" |
        awk -v p="$1" '$2 ~ "\\.dsc$" {v=$2; sub("^" p "_", "", v); sub("\\.dsc$", "", v); print v}'
}

# Unpacks the package's source (with Debian's patches applied) and prints its folder.
fetch_source() {
    local package=$1 version=$2 upstream
    upstream=${version#*:}
    upstream=${upstream%-*}
    local folder
    mkdir -p "$SOURCES/$package"
    (cd "$SOURCES/$package" && rm -rf ./* && apt-get "${APT_OPTIONS[@]}" source "$package" >/dev/null)
    folder=$(find "$SOURCES/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$folder" ] || { echo "web deps: no source folder for $package" >&2; exit 1; }
    echo "$folder"
}

# --- the builds --------------------------------------------------------------------------------

cmake_build() {
    local src=$1 build=$2
    shift 2
    rm -rf "$build"
    emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
        { tail -n 40 "$build.log" >&2; exit 1; }
    cmake --build "$build" -j"$JOBS" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; exit 1; }
}

build_libsdl2() {
    cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
# zlib's CMake build wants a Windows resource file that Debian's source leaves out: its own
# configure script, run in a copy of the source, builds the static library alone.
build_zlib() {
    local src=$1 build=$2
    rm -rf "$build"
    cp -r "$src" "$build"
    (cd "$build" && emconfigure ./configure --static --prefix="$PREFIX" >"$build.log" 2>&1 &&
        emmake make -j"$JOBS" libz.a >>"$build.log" 2>&1 &&
        emmake make install >>"$build.log" 2>&1) || { tail -n 40 "$build.log" >&2; exit 1; }
}
build_libpng1.6() {
    cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$PREFIX/include"
}
build_freetype() {
    cmake_build "$1" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" \
        -DPNG_PNG_INCLUDE_DIR="$PREFIX/include"
}
build_libsdl2-ttf() {
    cmake_build "$1" "$2" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2-image() {
    cmake_build "$1" "$2" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF
}
build_libsdl2-mixer() {
    cmake_build "$1" "$2" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VENDORED=OFF
}
build_pugixml() {
    cmake_build "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF
}
# SQLite's source tree makes its one-file amalgamation with host tools (tclsh and a few small C
# programs); that file is then compiled with emscripten. One thread, no extensions to load.
build_sqlite3() {
    local src=$1 build=$2
    rm -rf "$build"
    mkdir -p "$build" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
    (cd "$build" && "$src/configure" --disable-tcl >"$build.log" 2>&1 &&
        make sqlite3.c >>"$build.log" 2>&1) || { tail -n 40 "$build.log" >&2; exit 1; }
    emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 >>"$build.log" 2>&1
    emar rcs "$PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
        cp "$build/sqlite3.h" "$PREFIX/include/"
    local version
    version=$(cat "$src/VERSION")
    cat >"$PREFIX/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

# --- main --------------------------------------------------------------------------------------

command -v emcmake >/dev/null || { echo "web deps: emscripten is missing (scripts/setup-web.sh)" >&2; exit 1; }
mkdir -p "$PREFIX" "$SOURCES" "$STAMPS" "$DEPS/build"
setup_apt

for package in "${PACKAGES[@]}"; do
    version=$(source_version "$package")
    [ -n "$version" ] || { echo "web deps: no source package $package" >&2; exit 1; }
    stamp=$STAMPS/$package
    recipe=$(declare -f "build_$package" cmake_build | sha1sum | cut -c1-12)
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version $recipe" ]; then
        continue
    fi
    echo "web deps: building $package $version"
    folder=$(fetch_source "$package" "$version")
    "build_$package" "$folder" "$DEPS/build/$package"
    echo "$version $recipe" >"$stamp"
done

# Header-only libraries come from their -dev packages, linked into the prefix: the web build
# must not search /usr/include itself, where the machine's C library headers are.
[ -f /usr/include/tweeny/tweeny.h ] || { echo "web deps: libtweeny-dev is missing" >&2; exit 1; }
ln -sfn /usr/include/tweeny "$PREFIX/include/tweeny"
echo "web deps: ready in $PREFIX"
