#!/bin/sh
# `make clean` removes every build folder: each that the presets name
# (scripts/presets.py folders) is made beside a copy of the Makefile in a
# scratch folder, and must be gone afterwards.
set -eu
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$source_dir/Makefile" "$scratch/"
folders=$(python3 "$source_dir/scripts/presets.py" folders)
[ -n "$folders" ] || { echo "the presets name no build folder" >&2; exit 1; }
for folder in $folders; do
    mkdir -p "$scratch/$folder"
done
make -s -C "$scratch" clean
left=$(ls "$scratch" | grep -vx Makefile || true)
[ -z "$left" ] || { echo "make clean left: $left" >&2; exit 1; }
echo "make clean removed all $(echo "$folders" | wc -l) build folders"
