#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages, checks the formatting of
# the C++ files (scripts/check-format.sh), builds in build/, starts Firebird, MariaDB and pcscd
# with a virtual reader on loopback, runs ctest, and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh # stops the run early, listing the files that are not formatted
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"

# The base library, the tachograph units and the signature library once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug, only their tests): any finding ends
# its test program with an error and so fails the run.
sanitized=(up_tests ipc_tests tacho_tests sigcheck_tests)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDROVANA_SANITIZE=ON \
    -DDROVANA_BENCH=OFF
cmake --build build-asan --parallel "$jobs" --target "${sanitized[@]}" ipchelper VeritorVerifer
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for program in "${sanitized[@]}"; do
    path=$(find build-asan/tests -type f -name "$program" -perm -u+x | head -n 1)
    QT_QPA_PLATFORM=offscreen "$path" --gtest_brief=1 >"build-asan/$program.log" 2>&1 &
done
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
for program in "${sanitized[@]}"; do
    tail -n 1 "build-asan/$program.log" | sed "s/^/$program (sanitizers): /"
done
if [ "$failed" -ne 0 ]; then
    for program in "${sanitized[@]}"; do
        grep -q -E "ERROR: AddressSanitizer|runtime error|ERROR: LeakSanitizer|FAILED" \
            "build-asan/$program.log" && cat "build-asan/$program.log"
    done
    echo "the tests built with the sanitizers failed" >&2
    exit 1
fi
unset ASAN_OPTIONS UBSAN_OPTIONS

state="$PWD/build/services"
trap 'bash scripts/services.sh stop "$state"' EXIT
eval "$(bash scripts/services.sh start "$state")"
# As in CI: a test that needs a server it cannot reach fails instead of skipping.
export CI=true
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600 "$@"
