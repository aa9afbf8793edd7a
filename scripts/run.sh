#!/usr/bin/env bash
# Sets up, builds and starts the main program on the embedded database; the build makes every
# program and module the main program starts or loads, beside it. The program's
# settings, database and folders live in build/run/ (DROVANA_RUN_DIR chooses another folder);
# on the first start the database selection proposes a new SQLite database there.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
    [ "${QT_QPA_PLATFORM:-xcb}" = xcb ]; then
    echo "No display: the main program needs a graphical display (DISPLAY is not set)." >&2
    exit 1
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target drovana_suite
program=build/src/app/main/drovana
run_dir="${DROVANA_RUN_DIR:-$PWD/build/run}"
mkdir -p "$run_dir"
ini="$run_dir/drovana.ini"
if [ ! -f "$ini" ]; then
    printf "[System]\nDB=1\nDBPfad=%s\nDBName=%s/drovana.sqlite\n" "$run_dir" "$run_dir" > "$ini"
    chmod 600 "$ini"
fi
exec "$program" "/INI=$ini" "$@"
