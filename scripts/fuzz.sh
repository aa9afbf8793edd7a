#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer in build-fuzz/ and runs one
# target for a while: scripts/fuzz.sh <what> [seconds] [seed files...]
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:?target, e.g. dtco}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : $# ))
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDROVANA_FUZZ=ON -DDROVANA_TESTS=OFF -DDROVANA_BENCH=OFF
cmake --build build-fuzz --target "${what}_fuzz"
corpus="build-fuzz/corpus/$what"
mkdir -p "$corpus"
[ $# -gt 0 ] && cp "$@" "$corpus/"
"build-fuzz/fuzz/$what/${what}_fuzz" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
