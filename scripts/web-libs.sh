#!/usr/bin/env bash
# The libraries of the web build, from Debian's own source packages, built once
# with emscripten into a cache folder: SDL2, FreeType, SDL2_image (PNG only),
# SDL2_ttf (no HarfBuzz), SDL2_mixer (WAV only), pugixml. Emscripten's ports
# would download their own copies, which a closed network refuses.
#   scripts/web-libs.sh CACHE_DIR     (prints nothing but errors when cached)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$cache/prefix
jobs=${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
packages=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer pugixml)

# RapidJSON is headers only: Debian's own, copied beside the rest so that the
# build never looks into the machine's /usr/include.
copy_headers() {
    mkdir -p "$prefix/include"
    rm -rf "$prefix/include/rapidjson"
    cp -r /usr/include/rapidjson "$prefix/include/"
}

# Rebuilt when this script changes (the stamp holds its hash).
stamp=$cache/built.stamp
recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    copy_headers
    exit 0
fi
rm -rf "$prefix" "$cache/build" "$stamp"

# A private deb-src list made from the machine's own deb lines for its release,
# so the system's apt configuration stays as it was.
fetch_sources() {
    local apt=$cache/apt code
    code=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$code" ] || { echo "web-libs: no release codename in /etc/os-release" >&2; exit 1; }
    rm -rf "$apt" "$cache/src"
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/src"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v code="$code" 'BEGIN { RS = ""; FS = "\n" }
            { keep = 0; out = ""
              for (i = 1; i <= NF; i++) {
                  l = $i
                  if (l ~ /^#/) continue
                  if (l ~ /^Types:/) l = "Types: deb-src"
                  if (l ~ /^Suites:/) { if (l ~ (" " code "( |$)")) keep = 1; l = "Suites: " code }
                  if (l ~ /^Components:/) l = "Components: main"
                  out = out l "\n" }
              if (keep) print out }' "$f"
    done >"$apt/parts/deb-src.sources"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v code="$code" '$1 == "deb" && $0 !~ /^#/ {
            for (i = 2; i <= NF; i++) if ($i == code) { $1 = "deb-src"; print $1, $(i - 1), code, "main"; break } }' "$f"
    done >"$apt/parts/deb-src.list"
    if [ ! -s "$apt/parts/deb-src.sources" ] && [ ! -s "$apt/parts/deb-src.list" ]; then
        echo "web-libs: no deb line for $code in /etc/apt to take the sources from" >&2
        exit 1
    fi
    local opts=(-q -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/parts"
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    apt-get "${opts[@]}" update >/dev/null
    (cd "$cache/src" && apt-get "${opts[@]}" source "${packages[@]}" >/dev/null 2>"$apt/source.log") ||
        { cat "$apt/source.log" >&2; exit 1; }
}

source_dir() {
    local d
    d=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
    [ -n "$d" ] || { echo "web-libs: no source of $1" >&2; exit 1; }
    echo "$d"
}

sysroot=$(em-config CACHE)/sysroot
build() {
    local name=$1 src=$2; shift 2
    echo "web-libs: $name"
    emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$sysroot;$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1 ||
        { tail -n 30 "$cache/build/$name.log" >&2; exit 1; }
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 &&
        cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
        { tail -n 30 "$cache/build/$name.log" >&2; exit 1; }
}

fetch_sources
mkdir -p "$cache/build"
sdl_dir=-DSDL2_DIR=$prefix/lib/cmake/SDL2
build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
build freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_image "$(source_dir libsdl2-image)" "$sdl_dir" -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
build sdl2_ttf "$(source_dir libsdl2-ttf)" "$sdl_dir" -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_mixer "$(source_dir libsdl2-mixer)" "$sdl_dir" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
build pugixml "$(source_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
# The sources and the library build folders are not needed once installed.
rm -rf "$cache/src" "$cache/build" "$cache/apt"
copy_headers
echo "$recipe" >"$stamp"
