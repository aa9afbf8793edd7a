#!/usr/bin/env bash
# Checks that every tracked .cpp/.h file is formatted as clang-format 14 (Debian 12's version,
# the one the tree is formatted with) and the repository's .clang-format want it. Lists the
# files that are not and exits 1; reformat them with: clang-format-14 -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || true)
if [ -z "$format" ] && command -v clang-format >/dev/null &&
    clang-format --version | grep -q 'version 14\.'; then
    format=clang-format
fi
if [ -z "$format" ]; then
    echo "check-format: clang-format 14 is missing (scripts/install-deps.sh installs it)" >&2
    exit 2
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ ${#files[@]} -eq 0 ] && exit 0

# --dry-run --Werror reports every place that would change as "<file>:<line>:<col>: error".
unformatted=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 50 "$format" --dry-run --Werror 2>&1 >/dev/null |
    sed -n 's/^\(.*\.\(cpp\|h\)\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u || true)
if [ -n "$unformatted" ]; then
    echo "These files are not formatted with $format and the project's .clang-format:" >&2
    sed 's/^/    /' <<<"$unformatted" >&2
    echo "Reformat them with: $format -i <files>" >&2
    exit 1
fi
