#!/usr/bin/env bash
# Set up, build and run Quorvel on Debian or Ubuntu.
#   ./dev.sh play     install what is missing, build, start the game
#   ./dev.sh test     install what is missing, build, run every test
#   ./dev.sh sanitize the same tests built with AddressSanitizer and UBSan
#   ./dev.sh build    install what is missing and build only
#   ./dev.sh setup    install what is missing only
#   ./dev.sh web [--host ADDR] [--port N]
#                     the same for the browser: build the web version and serve it
#                     (on 127.0.0.1:8080 unless told otherwise)
#   ./dev.sh web-build   build the web version only (the site in build-web/site/)
#   ./dev.sh web-test    build it and run its tests: the game in Chromium, the bench under node
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

mode=${1:-play}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)

install_packages() {
    local wanted missing=()
    wanted=$(grep -hv '^#' "${@:-scripts/packages.txt}" | tr -s ' \n' ' ')
    # The machine's own Node.js may come with npm; Debian's comes without.
    if [ "${1:-}" = scripts/packages-web.txt ] && ! command -v npm >/dev/null; then wanted+=" npm"; fi
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "dev.sh: installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

configure_and_build() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# The web version: the libraries (built once into build-web/libs/), the game
# with emscripten, one pack per tier from the native build's assets, the page.
build_web() {
    install_packages scripts/packages-web.txt
    # Only the asset generator is needed from the native build.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release ${QUORVEL_CMAKE_FLAGS:-} >/dev/null
    cmake --build build -j "$jobs" --target quorvel_assets quorvel-bench
    # Emscripten's tools need Debian's JavaScript modules, whichever node runs them.
    export NODE_PATH=/usr/share/nodejs
    QUORVEL_JOBS=$jobs scripts/web-libs.sh build-web/libs
    local prefix=$PWD/build-web/libs/prefix sysroot
    sysroot=$(em-config CACHE)/sysroot
    emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_FIND_ROOT_PATH=$sysroot;$prefix" "-DCMAKE_PREFIX_PATH=$prefix" \
        "-DSDL2_DIR=$prefix/lib/cmake/SDL2" >/dev/null
    cmake --build build-web/game -j "$jobs"
    scripts/web-site.sh build-web/game build/assets build-web/site
}

install_packages
case "$mode" in
    setup)
        ;;
    build)
        configure_and_build build -DCMAKE_BUILD_TYPE=Release "$@"
        ;;
    play)
        configure_and_build build -DCMAKE_BUILD_TYPE=Release
        if [ -x build/quorvel ]; then
            exec build/quorvel "$@"
        fi
        # Without the window the self-play bench is the best there is.
        if [ -x build/quorvel-bench ]; then
            exec build/quorvel-bench 1000 1 "$@"
        fi
        echo "dev.sh: nothing to run yet (neither build/quorvel nor build/quorvel-bench)" >&2
        exit 1
        ;;
    test)
        configure_and_build build -DCMAKE_BUILD_TYPE=Release ${QUORVEL_CMAKE_FLAGS:-}
        ctest --test-dir build --output-on-failure -j "$jobs" "$@"
        ;;
    sanitize)
        configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON \
            -DQUORVEL_BUILD_BENCH=OFF ${QUORVEL_CMAKE_FLAGS:-}
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
            ctest --test-dir build-sanitize --output-on-failure -j "$jobs" "$@"
        ;;
    web)
        build_web
        exec node web/serve.mjs build-web/site "$@"
        ;;
    web-build)
        build_web
        ;;
    web-test)
        build_web
        bash tests/web/run.sh build build-web
        ;;
    *)
        echo "usage: ./dev.sh play|test|sanitize|build|setup|web|web-build|web-test" >&2
        exit 2
        ;;
esac
