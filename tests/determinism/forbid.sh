#!/usr/bin/env bash
# forbid.sh OBJDUMP WHAT PATTERN STAMP LIBRARY...: fails if any instruction in
# the LIBRARYs has a mnemonic that PATTERN matches; WHAT names them. The count
# is shown either way, and on failure the functions that hold them; on
# success STAMP is touched.
set -euo pipefail
objdump=$1 what=$2 pattern=$3 stamp=$4
shift 4
found=$("$objdump" -d -C "$@" |
  awk -F'\t' -v pattern="$pattern" '
    /^[0-9a-f]+ <.*>:$/ { function_name = substr($0, index($0, "<") + 1); sub(/>:$/, "", function_name) }
    NF >= 3 { split($3, word, " "); if (word[1] ~ pattern) print function_name }' |
  sort | uniq -c | sort -rn)
echo "$what in the game: $(awk '{ n += $1 } END { print n + 0 }' <<<"$found")"
if [ -n "$found" ]; then
  echo "FAIL: the game holds $what, in:" >&2
  echo "$found" >&2
  exit 1
fi
touch "$stamp"
