#!/usr/bin/env bash
# One game on every build: the replay with no screen built by GCC and by Clang
# for amd64, by GCC for arm64, for 32-bit x86 and for big-endian s390x (each
# run under qemu-user) and for WebAssembly (run under Node) must give every
# fixture's trace byte for byte, and one and the same trace for one long
# seeded game. Before any of it, the game's machine code is read: the arm64
# and s390x builds must hold no fused multiply-add, which would round two
# steps as one, and the 32-bit x86 build no x87 arithmetic, which would round
# to 80 bits and again later.
#
# usage: run.sh OUT_DIR FACE GCC_REPLAY NODE_REPLAY
# FACE is the baked print face; GCC_REPLAY the test build's own
# zanvik-replay-headless (GCC for amd64, as Debian builds: it is not built
# twice); NODE_REPLAY the page build's zanvik-replay-node.js. This script
# builds the others. LONG_TICKS (120000) and LONG_SEED (2024) shape the long
# game; JOBS the builds, one after another (without it, make's own job slots,
# which the builds share side by side).
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: run.sh OUT_DIR FACE GCC_REPLAY NODE_REPLAY" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
face=$(realpath "$2")
gcc_replay=$(realpath "$3")
node_replay=$(realpath "$4")
long_ticks=${LONG_TICKS:-120000}
long_seed=${LONG_SEED:-2024}

# The machines Debian's cross compilers build for: the build's name, the
# compiler's triplet (its toolchain file is $here/TRIPLET.cmake) and the
# qemu-user that runs its programs.
declare -A triplet=([arm64]=aarch64-linux-gnu [i386]=i686-linux-gnu [s390x]=s390x-linux-gnu)
declare -A qemu=([arm64]=qemu-aarch64 [i386]=qemu-i386 [s390x]=qemu-s390x)
builds=(gcc clang arm64 i386 s390x wasm)

build() {
  local name=$1
  shift
  # -O2 as Debian builds, without the debugging information, which changes
  # no instruction and which nothing here reads. Sixteen sources are compiled
  # as one, which reads the headers they share once and takes less than half
  # the time: a step of the race rounds as written in any unit the compiler
  # is given, and the test build and the page build compile source by source.
  # Each build's output is kept apart, for they may run side by side, and is
  # shown if it fails.
  if ! {
    cmake -S "$here" -B "$out/$name" -DZANVIK_WERROR=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
      -DZANVIK_FACE="$face" "$@" &&
      cmake --build "$out/$name" ${JOBS:+-j "$JOBS"}
  } >"$out/$name.log" 2>&1; then
    cat "$out/$name.log" >&2
    echo "FAIL $name: the build failed" >&2
    return 1
  fi
}
building=()
begin() {
  if [ -n "${JOBS:-}" ]; then
    build "$@"
  else
    build "$@" &
    building+=($!)
  fi
}
begin clang -DCMAKE_CXX_COMPILER=clang++
for b in "${!triplet[@]}"; do
  begin "$b" -DCMAKE_TOOLCHAIN_FILE="$here/${triplet[$b]}.cmake"
done
built=1
for pid in "${building[@]}"; do
  wait "$pid" || built=0
done
[ "$built" = 1 ] || exit 1

# forbid BUILD WHAT PATTERN LIBRARY...: fails if any instruction in BUILD's
# LIBRARYs (zanvik_core: the game and platform/; zanvik_trace) has a mnemonic
# that PATTERN matches; WHAT names them. The count is shown either way, and
# on failure the functions that hold them.
forbid() {
  local b=$1 what=$2 pattern=$3 found
  shift 3
  found=$("${triplet[$b]}-objdump" -d -C "${@/#/$out/$b/lib}" |
    awk -F'\t' -v pattern="$pattern" '
      /^[0-9a-f]+ <.*>:$/ { function_name = substr($0, index($0, "<") + 1); sub(/>:$/, "", function_name) }
      NF >= 3 { split($3, word, " "); if (word[1] ~ pattern) print function_name }' |
    sort | uniq -c | sort -rn)
  echo "$what in the $b game: $(awk '{ n += $1 } END { print n + 0 }' <<<"$found")"
  if [ -n "$found" ]; then
    echo "FAIL $b: the game holds $what, in:" >&2
    echo "$found" >&2
    return 1
  fi
}
# fmadd, fmsub, fnmadd, fnmsub, scalar or vector.
forbid arm64 "fused multiply-adds" '^f(n)?m(add|sub)$' zanvik_core.a zanvik_trace.a
# The binary floating point multiply-and-adds, and the vector unit's.
forbid s390x "fused multiply-adds" '^(m[as][de]br?|[vw]fn?m[as]([sdx]b)?)$' \
  zanvik_core.a zanvik_trace.a
# What rounds in the x87 unit: its adds, subtracts, multiplies, divides and
# square roots, and the rest of its arithmetic. Its loads and stores remain:
# 32-bit x86 returns a double on the x87 stack, which moves it unchanged, and
# converts between doubles and 64-bit whole numbers there, rounding once as
# SSE2 would. The trace's numbers are left out: their x87 adds belong to
# turning an unsigned 64-bit whole number into a double (2^64 added back to
# one read as negative), exact in the x87 unit before the one rounding.
forbid i386 "x87 arithmetic" \
  '^f(i?(add|sub|subr|mul|div|divr)p?|sqrt|prem1?|rndint|scale|sin|cos|sincos|ptan|patan|2xm1|yl2x|yl2xp1|xtract)[slt]?$' \
  zanvik_core.a || {
  echo "(cmake/ZanvikSettings.cmake gives 32-bit x86 -msse2 -mfpmath=sse)" >&2
  exit 1
}

# replay BUILD ARGS...: zanvik-replay-headless of BUILD, on its own machine.
replay() {
  local b=$1
  shift
  case $b in
  gcc) "$gcc_replay" "$@" ;;
  clang) "$out/clang/zanvik-replay-headless" "$@" ;;
  wasm) node "$node_replay" "$@" ;;
  *) "${qemu[$b]}" -L "/usr/${triplet[$b]}" "$out/$b/zanvik-replay-headless" "$@" ;;
  esac
}

# same_everywhere NAME EXPECTED ARGS...: every build, given ARGS, must print
# the file EXPECTED byte for byte; NAME says what was played.
same_everywhere() {
  local name=$1 expected=$2 same=1 b
  shift 2
  for b in "${builds[@]}"; do
    if ! replay "$b" "$@" >"$out/played.jsonl"; then
      echo "FAIL $b: $name stopped" >&2
      same=0
    elif ! cmp -s "$out/played.jsonl" "$expected"; then
      echo "FAIL $b: $name differs from its trace:" >&2
      diff "$expected" "$out/played.jsonl" | head -5 >&2 || true
      same=0
    fi
  done
  [ "$same" = 1 ] && echo "$name: its trace on ${builds[*]}"
}

failed=0
for script in "$root"/tests/replays/*.script; do
  same_everywhere "$(basename "$script")" "${script%.script}.jsonl" "$script" || failed=1
done
[ "$failed" = 0 ] || exit 1

# A run made on each build, from the clock's seed as a player's is, plays
# on every build as the game that made it: its trace, line for line.
printf 'click Command1\nkeydown left\ntick 40\nkeyup left\ntick 100000\ndismiss\nlastrun\n' \
  >"$out/made.script"
for b in "${builds[@]}"; do
  if ! replay "$b" "$out/made.script" >"$out/made-$b.jsonl"; then
    echo "FAIL $b: the game that makes a run code stopped" >&2
    failed=1
    continue
  fi
  code=$(sed -n 's/^{"lastrun":"\([A-Za-z0-9_-]*\)"}$/\1/p' "$out/made-$b.jsonl")
  grep -v '^{"lastrun"' "$out/made-$b.jsonl" >"$out/made-$b.trace"
  printf 'play %s\ndismiss\n' "$code" >"$out/play-$b.script"
  same_everywhere "the run code made on $b" "$out/made-$b.trace" "$out/play-$b.script" ||
    failed=1
done
[ "$failed" = 0 ] || exit 1

python3 "$here/long_game.py" "$long_seed" "$long_ticks" >"$out/long.script"
first=
for b in "${builds[@]}"; do
  start=$(date +%s%N)
  replay "$b" "$out/long.script" >"$out/long-$b.jsonl"
  ms=$((($(date +%s%N) - start) / 1000000))
  digest=$(sha256sum <"$out/long-$b.jsonl" | cut -c1-16)
  # The ticks since START on the last tick line: one game, never over.
  ticks=$(grep '^{"tick"' "$out/long-$b.jsonl" | tail -n 1 | sed 's/^{"tick":\([0-9]*\),.*/\1/')
  printf '%-6s one game of %s ticks, trace %s, %d.%03d s\n' "$b" "$ticks" "$digest" \
    $((ms / 1000)) $((ms % 1000))
  if [ "$ticks" -lt 100000 ]; then
    echo "FAIL $b: the long game ran only $ticks ticks since its START" >&2
    exit 1
  fi
  if [ -z "$first" ]; then
    first=$b
  elif ! cmp -s "$out/long-$first.jsonl" "$out/long-$b.jsonl"; then
    echo "FAIL $b: the long game differs from $first's:" >&2
    diff "$out/long-$first.jsonl" "$out/long-$b.jsonl" | head -5 >&2 || true
    exit 1
  fi
done
echo "final state: $(tail -n 1 "$out/long-$first.jsonl")"
rm -f "$out"/long-*.jsonl "$out/played.jsonl"
