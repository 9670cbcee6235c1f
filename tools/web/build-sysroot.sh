#!/usr/bin/env bash
# Builds the libraries the web version links (zlib, libpng, freetype, SDL2, SDL2_image, SDL2_ttf,
# Box2D, glm, nlohmann-json) for WebAssembly with Debian's emscripten, from Debian's source
# packages, plus the stb_vorbis header from libstb-dev.
#
# The result is cached outside the work tree, in
#   ${ASHBLADE_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/ashblade-web}/<key>/sysroot
# where <key> changes with the compiler, this script and the source package versions apt offers,
# so a later run (another clone, another branch, CI) reuses it and a new package version builds
# a new one. Prints the sysroot's path as its last line of output.
#
# Usage: tools/web/build-sysroot.sh [--print-key]
#   JOBS=N   parallel build jobs (default: the number of cores)
set -euo pipefail

cache_root="${ASHBLADE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ashblade-web}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# emscripten on Debian needs node to find its packaged modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Source packages of the libraries.
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf box2d glm nlohmann-json3)

# The versions apt offers for a source package, newest first.
candidate_versions() {
  apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r -V
}

key_input() {
  emcc --version | head -n 1
  sha256sum "$0" | cut -d' ' -f1
  for p in "${packages[@]}"; do echo "$p $(candidate_versions "$p" | tr '\n' ' ')"; done
  dpkg-query -W -f='libstb-dev ${Version}\n' libstb-dev 2>/dev/null || true
}

for p in "${packages[@]}"; do
  if [ -z "$(candidate_versions "$p")" ]; then
    echo "build-sysroot: apt knows no source package '$p'; run tools/install-deps.sh (it adds the deb-src entry)" >&2
    exit 1
  fi
done

key="emsdk$(emcc --version | head -n 1 | grep -o '[0-9]\+\.[0-9]\+\.[0-9]\+' | head -n 1)-$(key_input | sha256sum | cut -c1-16)"
if [ "${1:-}" = "--print-key" ]; then
  echo "$key"
  exit 0
fi

dest="$cache_root/$key"
sysroot="$dest/sysroot"
if [ -f "$dest/done" ]; then
  echo "$sysroot"
  exit 0
fi

started=$(date +%s)
echo "build-sysroot: building the web libraries into $dest (once; later builds reuse them)" >&2
mkdir -p "$cache_root"
work="$(mktemp -d "$cache_root/.build-$key.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/sysroot"
prefix="$work/sysroot"
log="$work/build.log"

fail() {
  echo "build-sysroot: $1 (last lines of $log follow)" >&2
  tail -n 40 "$log" >&2 || true
  exit 1
}

step() { echo "build-sysroot: $1 ($(($(date +%s) - started)) s)" >&2; }

# Fetches and unpacks a source package; the newest version the archive still serves wins (the
# source index can list a version newer than the mirror holds).
fetch() {
  local name="$1" version
  for version in $(candidate_versions "$name"); do
    rm -rf "$work/src/$name"
    mkdir -p "$work/src/$name"
    if (cd "$work/src/$name" && apt-get source -qq "$name=$version") >>"$log" 2>&1; then
      echo "$name $version" >>"$prefix/VERSIONS"
      find "$work/src/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1
      return 0
    fi
  done
  fail "cannot fetch the source package $name"
}

# Every throw would abort without -fexceptions; the game is built the same way.
flags="-O2 -fexceptions"
cmake_build() {
  local src="$1" build
  shift
  build="$work/build/$(basename "$src")"
  emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 || fail "cannot configure $(basename "$src")"
  cmake --build "$build" -j "$jobs" >>"$log" 2>&1 || fail "cannot build $(basename "$src")"
  cmake --install "$build" >>"$log" 2>&1 || fail "cannot install $(basename "$src")"
}

step "fetching sources"
declare -A src
for p in "${packages[@]}"; do src[$p]="$(fetch "$p")"; done

# SDL2's configure step runs hundreds of one-at-a-time compiler checks, so it runs beside the
# other libraries (it needs none of them) instead of before them.
step "SDL2 (in the background)"
(
  log="$work/build-sdl2.log"
  cmake_build "${src[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
) &
sdl_job=$!

# zlib: its CMake build needs a file Debian's tarball drops; ./configure works.
step "zlib"
(
  cd "${src[zlib]}"
  CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a &&
    emmake make install
) >>"$log" 2>&1 || fail "cannot build zlib"

step "libpng"
cmake_build "${src[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON \
  -DZLIB_ROOT="$prefix" -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# freetype without harfbuzz (SDL2_ttf shapes nothing the game needs) and without optional codecs;
# it uses the zlib above (else it compiles in a copy of its own, which clashes with it).
step "freetype"
cmake_build "${src[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"

step "Box2D"
cmake_build "${src[box2d]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# glm and nlohmann-json are headers only; so is stb_vorbis, the music's decoder.
step "glm, nlohmann-json, stb_vorbis"
mkdir -p "$prefix/include/stb"
cp -r "${src[glm]}/glm" "$prefix/include/" || fail "cannot copy the glm headers"
find "$prefix/include/glm" -name '*.txt' -delete
cmake_build "${src[nlohmann-json3]}" -DJSON_BuildTests=OFF -DJSON_Install=ON
cp /usr/include/stb/stb_vorbis.h "$prefix/include/stb/" || fail "no /usr/include/stb/stb_vorbis.h (libstb-dev)"

step "waiting for SDL2"
sdl_ok=0
wait "$sdl_job" || sdl_ok=$?
cat "$work/build-sdl2.log" >>"$log"
[ "$sdl_ok" -eq 0 ] || fail "cannot build SDL2"

step "SDL2_image"
cmake_build "${src[libsdl2-image]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BMP=OFF \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a"

step "SDL2_ttf"
cmake_build "${src[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

mkdir -p "$dest"
if [ -f "$dest/done" ]; then
  # Another run (another clone) finished the same libraries meanwhile: keep those.
  step "done (another build finished first)"
  echo "$sysroot"
  exit 0
fi
rm -rf "$sysroot"
mv "$prefix" "$sysroot"
cp "$log" "$dest/build.log"
echo "$(($(date +%s) - started))" >"$dest/seconds"
touch "$dest/done"
step "done"
echo "$sysroot"
