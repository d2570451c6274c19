#!/usr/bin/env bash
# Builds the libraries the game links, for the browser (Emscripten, threads on), from Debian's own
# source packages, into a prefix kept outside the source tree. Safe to run again: a library whose
# source version is already built is skipped, so only the first run on a machine pays (about
# seven minutes on two cores).
#
# The prefix is $BUSGAME_WEB_PREFIX, or ${XDG_CACHE_HOME:-~/.cache}/busgame-web. The source list
# names the Debian mirror this machine already uses; the machine's own apt setup is not touched.
# Prints the prefix on its last line.
set -euo pipefail

prefix="${BUSGAME_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/busgame-web}"
jobs="${BUSGAME_WEB_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs # emscripten's tools need Debian's node modules (acorn)

# Source packages, built in this order (SDL2_ttf needs freetype, the SDL2 add-ons need SDL2).
packages=(libsdl2 freetype libsdl2-ttf libsdl2-mixer bullet recastnavigation sqlite3 pugixml)

apt_dir="$prefix/apt"
src_dir="$prefix/src"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
  "$src_dir" "$prefix/stamps"

# The mirror the machine's own "deb" lines name for Debian's main archive.
debian_mirror() {
  local uri
  uri=$(grep -hsE '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -oE '(https?|file)://[^ ]*debian/?( |$)' | grep -v security | head -n1 | tr -d ' ')
  echo "${uri:-http://deb.debian.org/debian}"
}

apt_options=(
  -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root -o Debug::NoLocking=1
)

fetch_sources() {
  local codename mirror
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mirror=$(debian_mirror)
  cat >"$apt_dir/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  echo "web deps: source list for $mirror ($codename)"
  apt-get "${apt_options[@]}" update -q >/dev/null
}

# The version apt would fetch for a source package, e.g. "2.26.5+dfsg-1".
source_version() {
  apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n1
}

# Unpacks a source package once; echoes its folder.
unpack() {
  local package=$1 version=$2 dir
  dir="$src_dir/$package-$version"
  if [ ! -d "$dir" ]; then
    local work="$src_dir/.get-$package"
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && apt-get "${apt_options[@]}" source -q "$package=$version" >/dev/null)
    local unpacked
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
    mv "$unpacked" "$dir"
    rm -rf "$work"
  fi
  echo "$dir"
}

cmake_build() { # source-dir build-name [cmake options...]
  local source=$1 name=$2
  shift 2
  emcmake cmake -S "$source" -B "$prefix/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-pthread -O2" -DCMAKE_CXX_FLAGS="-pthread -O2 -fexceptions" "$@" >/dev/null
  cmake --build "$prefix/build/$name" -j "$jobs" >/dev/null
  cmake --install "$prefix/build/$name" >/dev/null
}

build_libsdl2() {
  cmake_build "$1" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}
build_freetype() {
  cmake_build "$1" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_libsdl2-ttf() {
  cmake_build "$1" sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2-mixer() {
  local off=()
  for codec in CMD FLAC MOD MP3 MIDI OPUS VORBIS GME WAVPACK; do off+=("-DSDL2MIXER_$codec=OFF"); done
  cmake_build "$1" sdl2-mixer "${off[@]}" -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF
}
build_bullet() {
  cmake_build "$1" bullet -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON -DBUILD_PYBULLET=OFF
}
build_recastnavigation() {
  cmake_build "$1" recast -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
}
# The source package carries no amalgamation: its own configure makes sqlite3.c (needs tclsh).
build_sqlite3() {
  local build="$prefix/build/sqlite3"
  mkdir -p "$build" "$prefix/include" "$prefix/lib"
  if [ ! -f "$build/sqlite3.c" ]; then
    (cd "$build" && "$1/configure" >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  fi
  emcc -pthread -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/sqlite3.c" \
    -o "$build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}
build_pugixml() {
  mkdir -p "$prefix/build/pugixml" "$prefix/include"
  em++ -pthread -O2 -fexceptions -c "$1/src/pugixml.cpp" -o "$prefix/build/pugixml/pugixml.o"
  emar rcs "$prefix/lib/libpugixml.a" "$prefix/build/pugixml/pugixml.o"
  cp "$1/src/pugixml.hpp" "$1/src/pugiconfig.hpp" "$prefix/include/"
}

# Header-only libraries are Debian's own headers (the -dev packages the desktop build installs).
link_host_headers() {
  mkdir -p "$prefix/host-include"
  for dir in CLI fmt glm nlohmann rapidjson spdlog stb; do
    [ -d "/usr/include/$dir" ] || { echo "error: /usr/include/$dir is missing" >&2; exit 1; }
    ln -sfn "/usr/include/$dir" "$prefix/host-include/$dir"
  done
}

link_host_headers
fetch_sources
for package in "${packages[@]}"; do
  version=$(source_version "$package")
  [ -n "$version" ] || { echo "error: no source package '$package' on the mirror" >&2; exit 1; }
  stamp="$prefix/stamps/$package"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
    continue
  fi
  echo "web deps: building $package $version"
  started=$SECONDS
  dir=$(unpack "$package" "$version")
  "build_$package" "$dir"
  echo "$version" >"$stamp"
  echo "web deps: $package built in $((SECONDS - started)) s"
done
echo "$prefix"
