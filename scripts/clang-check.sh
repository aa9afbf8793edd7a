#!/usr/bin/env bash
# Checks that clang compiles the whole tree (programs, libraries, tests, benchmarks and fuzz
# targets): configures build-clang/ with clang, generates what the units include (the moc
# files), and runs clang's front end alone (-fsyntax-only) over every unit of the compile
# database, unity batches as they are. No code is generated and nothing is linked, so the check
# costs a fraction of a build. Lists the units clang refuses with their first errors and exits 1.
#   scripts/clang-check.sh [jobs] [all|fuzz]
# "fuzz" checks only what the fuzz targets are built from: the targets themselves and every unit
# outside the windows (ui/), the programs' entries, the tests and the benchmarks; it costs about
# a third of the whole check and is what the test command runs within CI's time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
scope=${2:-all}
case "$scope" in
all) dir=build-clang-check; extra=ON ;;
fuzz) dir=build-clang-check-fuzz; extra=OFF ;;
*) echo "clang-check: scope is all or fuzz, not '$scope'" >&2; exit 2 ;;
esac
mkdir -p "$dir"

if ! command -v clang++ >/dev/null; then
    echo "clang-check: clang++ is missing (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDROVANA_TESTS=$extra -DDROVANA_BENCH=$extra -DDROVANA_FUZZ=ON >"$dir/configure.log" 2>&1 || {
    cat "$dir/configure.log" >&2
    exit 1
}
# The moc steps of every target, run directly: the build's own steps would first build every
# library the target links.
# (In the fuzz scope only those of the units it checks.)
find "$PWD/$dir" -name AutogenInfo.json -print0 |
    if [ "$scope" = fuzz ]; then grep -zvE '/(ui|program)/|_ui_autogen'; else cat; fi |
    xargs -0 -P "$jobs" -I{} sh -c 'cd "$(dirname "$(dirname "$1")")" &&
        cmake -E cmake_autogen "$1" RelWithDebInfo' autogen {} >"$dir/autogen.log" 2>&1 || {
    tail -n 40 "$dir/autogen.log" >&2
    exit 1
}
# The other generated units (the resource files' code) are built on their own: they need
# nothing else.
mapfile -t generated < <(python3 -c '
import json, os, re, sys
folder, scope = sys.argv[1], sys.argv[2]
windows = re.compile(r"/(ui|program)/|_ui_(batches|autogen)/")
for e in json.load(open(os.path.join(folder, "compile_commands.json"))):
    if scope == "fuzz" and windows.search(e["file"]):
        continue
    if not os.path.exists(e["file"]):
        print(os.path.relpath(e["file"], folder))' "$dir" "$scope")
if [ ${#generated[@]} -gt 0 ]; then
    ninja -C "$dir" -j "$jobs" "${generated[@]}" >"$dir/generated.log" 2>&1 || {
        tail -n 40 "$dir/generated.log" >&2
        exit 1
    }
fi

python3 - "$dir" "$jobs" "$scope" <<'EOF'
import json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

folder, jobs, scope = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(os.path.join(folder, "compile_commands.json")) as f:
    entries = json.load(f)
if scope == "fuzz":
    import re
    windows = re.compile(r"/(ui|program)/|_ui_(batches|autogen)/")
    entries = [e for e in entries if not windows.search(e["file"])]

def command(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # The compiler cache's launcher, if any, goes; so do the outputs.
    while args and not os.path.basename(args[0]).startswith("clang"):
        args = args[1:]
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        out.append(a)
    return out + ["-fsyntax-only"]

def check(entry):
    result = subprocess.run(command(entry), cwd=entry["directory"], capture_output=True,
                            text=True)
    return entry["file"], result.returncode, result.stderr

failed = []
with ThreadPoolExecutor(max_workers=jobs) as pool:
    for file, code, errors in pool.map(check, entries):
        if code != 0:
            failed.append((file, errors))
for file, errors in failed:
    lines = [l for l in errors.splitlines() if "error:" in l][:5]
    print(f"clang refuses {os.path.relpath(file)}:", file=sys.stderr)
    for l in lines:
        print("    " + l, file=sys.stderr)
print(f"clang-check: {len(entries)} units, {len(failed)} refused")
sys.exit(1 if failed else 0)
EOF
