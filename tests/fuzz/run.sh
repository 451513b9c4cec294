#!/usr/bin/env bash
# Runs each fuzz target built in BUILD_DIR for SECONDS, at low priority, one
# after the other or, with --together, side by side. Each first runs every
# input of its corpus: the checked-in seeds and findings in
# tests/fuzz/corpus/TARGET, and for the script targets every replay fixture.
# Any crash, hang (an input over 10 s) or sanitizer report fails the run,
# with the input kept in BUILD_DIR/findings/TARGET/.
#
#   run.sh BUILD_DIR SECONDS          inputs it finds are kept in
#                                     BUILD_DIR/corpus/TARGET for the next run
#   run.sh --fresh BUILD_DIR SECONDS  from the checked-in corpus alone
#   --together                        all targets at once: under `make test`
#                                     the other stages keep the cores busy,
#                                     and the targets take what they leave
#                                     for SECONDS, not four times SECONDS
set -euo pipefail

fresh=0
together=0
while [ $# -gt 2 ]; do
    case $1 in
    --fresh) fresh=1 ;;
    --together) together=1 ;;
    *) break ;;
    esac
    shift
done
[ $# -eq 2 ] || { echo "usage: run.sh [--fresh] [--together] BUILD_DIR SECONDS" >&2; exit 2; }
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
replays=$here/../replays
targets=(ScriptReaderFuzz NumbersFuzz ScriptPlayFuzz RunCodeFuzz)

# fuzz TARGET: runs it, and says how it went on its standard output.
fuzz() {
    local target=$1
    local work=$build/corpus/$target
    local findings=$build/findings/$target
    [ $fresh -eq 0 ] || rm -rf "$work"
    mkdir -p "$work" "$findings"
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                   -artifact_prefix="$findings/")
    local corpora=("$work" "$here/corpus/$target")
    if [ $target = RunCodeFuzz ]; then
        # A record holds no more than its code's text can: for inputs of the
        # fuzzer's length, a few hundred kilobytes at the most.
        options+=(-dict="$here/runcode.dict" -malloc_limit_mb=4)
    elif [ $target != NumbersFuzz ]; then
        options+=(-dict="$here/script.dict")
        local seeds=$build/seeds/$target
        mkdir -p "$seeds"
        cp "$replays"/*.script "$seeds"/
        corpora+=("$seeds")
    fi
    echo "== $target for ${seconds} s"
    if ! nice -n 10 "$build/$target" "${options[@]}" "${corpora[@]}" 2>"$build/$target.log"; then
        tail -n 40 "$build/$target.log"
        echo "$target failed: its input is in $findings/ (log $build/$target.log)"
        return 1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$build/$target.log" || true
}

status=0
if [ $together -eq 0 ]; then
    for target in "${targets[@]}"; do
        fuzz $target || status=1
    done
    exit $status
fi
running=()
for target in "${targets[@]}"; do
    fuzz $target >"$build/$target.said" 2>&1 &
    running+=($!)
done
for i in "${!targets[@]}"; do
    wait "${running[$i]}" || status=1
    cat "$build/${targets[$i]}.said"
done
exit $status
