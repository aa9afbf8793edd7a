#!/usr/bin/env bash
# Sets up, builds and starts the main program on the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
program=build/src/app/main/drovana
if [ ! -x "$program" ]; then
    echo "The main program is not built yet: only the libraries and their tests exist." >&2
    exit 1
fi
exec "$program" "$@"
