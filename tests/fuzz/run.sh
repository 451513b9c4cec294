#!/usr/bin/env bash
# Runs each fuzz target built in BUILD_DIR for SECONDS, one after the other,
# at low priority. Each first runs every input of its corpus: the checked-in
# seeds and findings in tests/fuzz/corpus/TARGET, and for the script targets
# every replay fixture. Any crash, hang (an input over 10 s) or sanitizer
# report fails the run, with the input kept in BUILD_DIR/findings/TARGET/.
#
#   run.sh BUILD_DIR SECONDS          inputs it finds are kept in
#                                     BUILD_DIR/corpus/TARGET for the next run
#   run.sh --fresh BUILD_DIR SECONDS  from the checked-in corpus alone
set -euo pipefail

fresh=0
if [ "${1:-}" = --fresh ]; then
    fresh=1
    shift
fi
[ $# -eq 2 ] || { echo "usage: run.sh [--fresh] BUILD_DIR SECONDS" >&2; exit 2; }
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
replays=$here/../replays

status=0
for target in ScriptReaderFuzz NumbersFuzz ScriptPlayFuzz RunCodeFuzz; do
    work=$build/corpus/$target
    findings=$build/findings/$target
    [ $fresh -eq 0 ] || rm -rf "$work"
    mkdir -p "$work" "$findings"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$findings/")
    corpora=("$work" "$here/corpus/$target")
    if [ $target = RunCodeFuzz ]; then
        # A record holds no more than its code's text can: for inputs of the
        # fuzzer's length, a few hundred kilobytes at the most.
        options+=(-dict="$here/runcode.dict" -malloc_limit_mb=4)
    elif [ $target != NumbersFuzz ]; then
        options+=(-dict="$here/script.dict")
        seeds=$build/seeds/replays
        mkdir -p "$seeds"
        cp "$replays"/*.script "$seeds"/
        corpora+=("$seeds")
    fi
    echo "== $target for ${seconds} s"
    if ! nice -n 10 "$build/$target" "${options[@]}" "${corpora[@]}" 2>"$build/$target.log"; then
        tail -n 40 "$build/$target.log" >&2
        echo "$target failed: its input is in $findings/ (log $build/$target.log)" >&2
        status=1
    else
        grep -E '^(Done|stat::number_of_executed_units)' "$build/$target.log" || true
    fi
done
exit $status
