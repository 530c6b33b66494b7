#!/usr/bin/env bash
# Sets a fresh Debian 12 machine up for Tarnwick and builds it.
#
#   ./setup.sh            install what is missing, build
#   ./setup.sh game       ... then start the game
#   ./setup.sh test       ... then run every test, and again with sanitizers
#
# Safe to run again: installed packages and finished builds are left alone.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
    build-essential cmake ninja-build pkg-config python3
    libsfml-dev libbox2d-dev nlohmann-json3-dev libfmt-dev libboost-stacktrace-dev
    libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxfixes-dev libfreetype-dev
    xvfb xauth xdotool imagemagick fonts-dejavu-core clang-format
)

jobs=$(nproc 2>/dev/null || echo 2)

build() {   # build <dir> [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

tools/install-packages.sh "${packages[@]}"
mode=${1:-build}
case "$mode" in
    build)
        build build
        ;;
    game)
        build build
        # The game finds its assets at "../assets" from where it runs.
        cd build && exec ./tarnwick
        ;;
    test)
        echo "== formatting (clang-format)"
        find framework ui texts app game screens tools tests support bench fuzz -name '*.[ch]pp' -print0 2>/dev/null |
            xargs -0 clang-format --dry-run --Werror
        # Line tables (-g1) are all that the stack traces of a failing test
        # need; full debug information of the test programs takes a third of
        # their compile time.
        # Each library in one batch of its unity build: two files whose local
        # helpers clash fail here at once, whichever batches a developer's
        # build happens to put them in.
        one_batch=-DCMAKE_UNITY_BUILD_BATCH_SIZE=0
        build build -DTARNWICK_WERROR=ON "$one_batch" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
        ctest --test-dir build --output-on-failure -j "$jobs"
        echo "== sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
        # Only what the tests run: no benchmarks, no level programs.
        build build-asan -DTARNWICK_WERROR=ON "$one_batch" -DTARNWICK_SANITIZE=ON -DTARNWICK_BENCH=OFF \
            -DTARNWICK_LEVEL_TOOLS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
        ;;
    *)
        echo "usage: $0 [build|game|test]" >&2
        exit 2
        ;;
esac
