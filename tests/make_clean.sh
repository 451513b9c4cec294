#!/bin/sh
# `make clean` removes every build folder the Makefile makes: each NAME_DIR
# it sets is pointed into a scratch folder, made, and must be gone afterwards.
set -eu
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
set --
for name in $(sed -n 's/^\([A-Z_]*_DIR\) *?=.*/\1/p' "$source_dir/Makefile"); do
    mkdir "$scratch/$name"
    set -- "$@" "$name=$scratch/$name"
done
[ $# -gt 0 ] || { echo "the Makefile names no build folder" >&2; exit 1; }
make -s -C "$source_dir" clean "$@"
left=$(ls "$scratch")
[ -z "$left" ] || { echo "make clean left: $left" >&2; exit 1; }
echo "make clean removed all $# build folders"
