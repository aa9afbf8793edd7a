#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages, checks the formatting of
# the C++ files (scripts/check-format.sh), builds in build/, checks that clang compiles the tree
# (scripts/clang-check.sh), starts Firebird, MariaDB and pcscd
# with a virtual reader on loopback, runs ctest, and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."
rm -f build/ctest.log

# The seconds of each phase, printed as a table when the run ends (also when it fails).
phase_names=()
phase_seconds=()
phase_started=$SECONDS
phase_current=""
phase() { # phase <name>: ends the phase under way and starts the next
    if [ -n "$phase_current" ]; then
        phase_names+=("$phase_current")
        phase_seconds+=($((SECONDS - phase_started)))
    fi
    phase_current=$1
    phase_started=$SECONDS
}
print_phases() {
    phase ""
    local total=0 i
    echo
    printf '%-18s %8s\n' phase seconds
    for i in "${!phase_names[@]}"; do
        printf '%-18s %8d\n' "${phase_names[$i]}" "${phase_seconds[$i]}"
        total=$((total + phase_seconds[i]))
    done
    printf '%-18s %8d\n' total "$total"
    # ctest's closing lines stay the last lines of the run.
    if [ -f build/ctest.log ]; then
        grep -E '^[0-9]+% tests passed|^Total Test time' build/ctest.log || true
    fi
}
stop_services() { :; }
trap 'status=$?; stop_services || { [ "$status" -ne 0 ] || status=1; }; print_phases; exit $status' EXIT

phase packages
bash scripts/install-deps.sh
phase "format check"
bash scripts/check-format.sh # stops the run early, listing the files that are not formatted
jobs=$(nproc)
phase configure
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
phase build
cmake --build build --parallel "$jobs"
# clang's front end over every unit the fuzz targets are built from (scripts/clang-check.sh,
# scope "fuzz"): the fuzz targets are built with clang, and a construct that only GCC takes
# would keep them from building. The whole tree ("all") costs more than CI's time allows.
phase "clang check"
bash scripts/clang-check.sh "$jobs" fuzz

# The base library, the tachograph units and the signature library once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug, only their tests): any finding ends
# its test program with an error and so fails the run.
sanitized=(up_tests ipc_tests tacho_tests sigcheck_tests)
phase "sanitizer build"
# Line tables are enough for the sanitizers' reports; -O1 keeps the instrumented suites quick.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDROVANA_SANITIZE=ON \
    -DDROVANA_BENCH=OFF "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
cmake --build build-asan --parallel "$jobs" --target "${sanitized[@]}" ipchelper VeritorVerifer
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
phase "sanitizer tests"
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

phase services
state="$PWD/build/services"
stop_services() { bash scripts/services.sh stop "$state"; }
eval "$(bash scripts/services.sh start "$state")"
# As in CI: a test that needs a server it cannot reach fails instead of skipping.
export CI=true
phase ctest
# Most tests wait more than they compute (on the servers, on programs on a display of their
# own, on timers): three at a time per core keep the cores busy.
ctest --test-dir build --output-on-failure --parallel $((jobs * 3)) --timeout 600 "$@" 2>&1 |
    tee build/ctest.log
