#!/usr/bin/env bash
# Builds the fuzz targets with clang 16's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/fuzz/ (fuzz_settings, fuzz_level,
# fuzz_animation, fuzz_playlist, fuzz_theme), installing clang 16 when missing.
#
#   ./fuzz/build.sh                        build the targets
#   ./fuzz/build.sh run TARGET [SECONDS]   build, then fuzz one target (default 300 s, two jobs)
#
# A run starts from the shipped assets and fuzz/corpus/TARGET, keeps what it
# finds in build-fuzz/corpus/TARGET and writes faulting inputs to
# build-fuzz/artifacts/TARGET/. Add such an input to fuzz/corpus/TARGET once the
# fault is mended: the normal test suite replays that folder.
set -euo pipefail
cd "$(dirname "$0")/.."

# The game's own packages come from ./setup.sh, run once before.

tools/install-packages.sh clang-16 libclang-rt-16-dev

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF >/dev/null
targets=(fuzz_settings fuzz_level fuzz_animation fuzz_playlist fuzz_theme)
cmake --build build-fuzz -j "${FUZZ_BUILD_JOBS:-4}" --target "${targets[@]}"

[ "${1:-}" = run ] || exit 0
target=${2:?usage: $0 run TARGET [SECONDS]}
seconds=${3:-300}
case "$target" in
    settings) seeds=() ;;
    level) seeds=(assets/levels/*.json) ;;
    animation) seeds=(assets/graphics/*.anim assets/graphics/*.clip) ;;
    playlist) seeds=(assets/music/playlist.json) ;;
    theme) seeds=(assets/ui-themes/*.txt) ;;
    *)
        echo "unknown target '$target'" >&2
        exit 2
        ;;
esac
work=build-fuzz/corpus/$target
artifacts=build-fuzz/artifacts/$target
mkdir -p "$work" "$artifacts" build-fuzz/seeds/$target
rm -f build-fuzz/seeds/"$target"/*
[ ${#seeds[@]} -eq 0 ] || cp "${seeds[@]}" build-fuzz/seeds/"$target"/
exec build-fuzz/fuzz/fuzz_"$target" "$work" build-fuzz/seeds/"$target" fuzz/corpus/"$target" \
    -jobs="${FUZZ_JOBS:-2}" -workers="${FUZZ_JOBS:-2}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/"
