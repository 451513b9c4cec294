#!/usr/bin/env bash
# Fails, naming them, when C++ files that git tracks are not laid out as the
# checked-in .clang-format lays them out. Debian's clang-format is the one the
# layout is checked against: another version can break the same lines
# differently. CLANG_FORMAT names another binary.
# Every tracked .cpp and .h is the game's own: the baked print font and
# everything else generated is written into build folders, which git ignores.
set -euo pipefail

clang_format=${CLANG_FORMAT:-/usr/bin/clang-format}
cd "$(dirname "$0")/.."

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "check-format.sh: git tracks no C++ files here" >&2; exit 1; }

# The style is named explicitly, so that a missing .clang-format is an error
# rather than a silent fallback to clang-format's own defaults.
if report=$("$clang_format" --style=file:.clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "all ${#files[@]} C++ files are formatted"
    exit 0
fi

unformatted=$(printf '%s\n' "$report" |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -z "$unformatted" ]; then
    # clang-format failed for another reason: show what it said, once.
    printf '%s\n' "$report" | awk '!seen[$0]++' >&2
    exit 1
fi
echo "not formatted as .clang-format says (fix with: $clang_format -i FILE...):" >&2
sed 's/^/  /' <<<"$unformatted" >&2
exit 1
