#!/usr/bin/env bash
# Set up, build and run Quorvel on Debian or Ubuntu.
#   ./dev.sh play     install what is missing, build, start the game
#   ./dev.sh test     install what is missing, build, run every test
#   ./dev.sh sanitize the same tests built with AddressSanitizer and UBSan
#   ./dev.sh build    install what is missing and build only
#   ./dev.sh setup    install what is missing only
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

mode=${1:-play}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)

install_packages() {
    local wanted missing=()
    wanted=$(grep -v '^#' scripts/packages.txt | tr -s ' \n' ' ')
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
    *)
        echo "usage: ./dev.sh play|test|sanitize|build|setup" >&2
        exit 2
        ;;
esac
