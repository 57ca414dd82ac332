#!/usr/bin/env bash
# The libraries the browser build links, compiled to WebAssembly once from Debian's source packages and
# kept in build/web-deps. Emscripten's own ports fetch from the internet, which this build never does.
# Usage: bash scripts/web_deps.sh   (again after a pinned version changes: it rebuilds what is missing)
# QUILLMERE_WEB_DEPS_CACHE=DIR keeps them outside the clone instead, in DIR/<key of the pinned versions
# and the compiler>, and links build/web-deps there: a fresh clone (CI) builds them once per key.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"

# Pinned source versions: a change here is a deliberate upgrade.
packages=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "libsdl2-ttf=2.20.1+dfsg-2"
)

sudo_apt() {
  if [ "$(id -u)" -eq 0 ]; then apt-get "$@"; else sudo apt-get "$@"; fi
}

# The page's pictures are made smaller with optipng and pngquant.
if ! command -v emcc >/dev/null || ! command -v dpkg-source >/dev/null || ! command -v optipng >/dev/null ||
   ! command -v pngquant >/dev/null; then
  # A fresh machine's package lists may be missing or stale.
  sudo_apt update
  sudo_apt install -y emscripten dpkg-dev optipng pngquant
fi

# How they are built, besides the defaults: part of the cache's key and of each library's stamp, so a
# change here rebuilds what it touches.
freetype_modules="$root/scripts/web_freetype_modules.h"
freetype_options=(-DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON
  -DFT_REQUIRE_ZLIB=ON)
# MP3 is the only sound format of the game.
mixer_options=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF)
recipe=$( { printf '%s\n' "${freetype_options[@]}" "${mixer_options[@]}"; cat "$freetype_modules"; } | sha256sum | cut -c1-16)

if [ -n "${QUILLMERE_WEB_DEPS_CACHE:-}" ]; then
  key=$( { printf '%s\n' "${packages[@]}"; emcc --version | head -n1; echo "$recipe"; } | sha256sum | cut -c1-16)
  cached="$QUILLMERE_WEB_DEPS_CACHE/$key"
  mkdir -p "$cached" "$root/build"
  if [ -L "$deps" ] || [ ! -e "$deps" ]; then
    ln -sfn "$cached" "$deps"
  elif [ "$(readlink -f "$deps")" != "$(readlink -f "$cached")" ]; then
    echo "web-deps: $deps is a folder of its own; remove it to use the cache in $cached" >&2
    exit 1
  fi
  echo "web-deps: cached in $cached"
fi
prefix="$deps/prefix"
src="$deps/src"
apt_state="$deps/apt"

mkdir -p "$prefix" "$src" "$deps/obj" "$apt_state/lists/partial" "$apt_state/cache/archives/partial"

# Emscripten's cache (its libc and friends) lives in the build folder, writable by the current user.
# Debian ships it prebuilt and frozen in /usr/share/emscripten/cache; a copy of ours may add what is
# missing, built from emscripten's own sources (nothing is downloaded).
export EM_CACHE="$deps/em-cache"
export EM_FROZEN_CACHE=""
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  rm -rf "$EM_CACHE"
  cp -al /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null || cp -a /usr/share/emscripten/cache "$EM_CACHE"
  rm -f "$EM_CACHE/cache.lock"
fi

# A deb-src list of our own: the system's apt configuration is left as it is.
cat > "$apt_state/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$apt_state/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache"
          -o APT::Sandbox::User="$(id -un)")

fetched=1
for pin in "${packages[@]}"; do
  name="${pin%%=*}"
  [ -f "$src/$name.stamp" ] && [ "$(cat "$src/$name.stamp")" = "$pin" ] || fetched=0
done
if [ "$fetched" -eq 0 ]; then
  apt-get "${apt_opts[@]}" update
  for pin in "${packages[@]}"; do
    name="${pin%%=*}"
    if [ ! -f "$src/$name.stamp" ] || [ "$(cat "$src/$name.stamp")" != "$pin" ]; then
      rm -rf "${src:?}/$name"
      mkdir -p "$src/$name"
      (cd "$src/$name" && apt-get "${apt_opts[@]}" source --only-source "$pin")
      echo "$pin" > "$src/$name.stamp"
    fi
  done
fi

# The unpacked tree of a source package (its only folder).
tree() { find "$src/$1" -mindepth 1 -maxdepth 1 -type d | head -n1; }

jobs="${WEB_DEPS_JOBS:-4}"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)

build() {
  local name="$1"; shift
  local stamp
  stamp="$(cat "$src/$name.stamp") $recipe"
  if [ -f "$deps/built/$name" ] && [ "$(cat "$deps/built/$name")" = "$stamp" ]; then
    return
  fi
  echo "web-deps: building $name"
  local out="$deps/obj/$name"
  rm -rf "$out"
  emcmake cmake -S "$(tree "$name")" -B "$out" "${common[@]}" "$@" >"$deps/$name.log" 2>&1 ||
    { tail -30 "$deps/$name.log"; exit 1; }
  cmake --build "$out" -j"$jobs" >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
  cmake --install "$out" >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
  mkdir -p "$deps/built"
  echo "$stamp" > "$deps/built/$name"
}

# zlib's CMake file wants Windows resources the Debian tree leaves out; its own configure needs none.
build_zlib() {
  if [ -f "$deps/built/zlib" ] && [ "$(cat "$deps/built/zlib")" = "$(cat "$src/zlib.stamp")" ]; then
    return
  fi
  echo "web-deps: building zlib"
  local out="$deps/obj/zlib"
  rm -rf "$out" && cp -r "$(tree zlib)" "$out"
  (cd "$out" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a &&
     emmake make install) >"$deps/zlib.log" 2>&1 || { tail -30 "$deps/zlib.log"; exit 1; }
  mkdir -p "$deps/built"
  cat "$src/zlib.stamp" > "$deps/built/zlib"
}

build_zlib
build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
# (The folder of the module list is left out of the key: it is the clone's.)
build freetype "${freetype_options[@]}" -DZLIB_ROOT="$prefix" \
  "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H=\\\"$(basename "$freetype_modules")\\\" -I$(dirname "$freetype_modules")"
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build libsdl2-mixer "${mixer_options[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

echo "web-deps: ready in $prefix"
