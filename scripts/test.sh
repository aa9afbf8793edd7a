#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages, builds in build/,
# starts Firebird, MariaDB and pcscd with a virtual reader on loopback, runs ctest,
# and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"

state="$PWD/build/services"
trap 'bash scripts/services.sh stop "$state"' EXIT
eval "$(bash scripts/services.sh start "$state")"
# As in CI: a test that needs a server it cannot reach fails instead of skipping.
export CI=true
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600 "$@"
