#!/usr/bin/env bash
# One game on every build: the replay with no screen built by GCC and by Clang
# for amd64, by GCC for arm64 (run under qemu-aarch64) and for WebAssembly
# (run under Node) must give every fixture's trace byte for byte, and one and
# the same trace for one long seeded game. Before any of it,
# the arm64 build of the game must hold no fused multiply-add, which would
# round two steps as one.
#
# usage: run.sh OUT_DIR FACE GCC_REPLAY NODE_REPLAY
# FACE is the baked print face; GCC_REPLAY the test build's own
# zanvik-replay-headless (GCC for amd64, as Debian builds: it is not built
# twice); NODE_REPLAY the page build's zanvik-replay-node.js. This script
# builds Clang's and arm64's. LONG_TICKS (120000) and LONG_SEED (2024) shape
# the game; JOBS the builds (without it, make's own job slots).
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: run.sh OUT_DIR FACE GCC_REPLAY NODE_REPLAY" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
face=$(realpath "$2")
gcc_replay=$(realpath "$3")
node_replay=$(realpath "$4")
long_ticks=${LONG_TICKS:-120000}
long_seed=${LONG_SEED:-2024}

build() {
  local name=$1
  shift
  # -O2 as Debian builds, without the debugging information, which changes
  # no instruction and which nothing here reads.
  cmake -S "$root/tests/determinism" -B "$out/$name" -DZANVIK_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DZANVIK_FACE="$face" "$@" >/dev/null
  cmake --build "$out/$name" ${JOBS:+-j "$JOBS"}
}
build clang -DCMAKE_CXX_COMPILER=clang++
build arm64 -DCMAKE_TOOLCHAIN_FILE="$root/tests/determinism/aarch64-linux-gnu.cmake"

# fmadd, fmsub, fnmadd, fnmsub, scalar or vector, in every object of the
# game and of its trace.
fused=$(aarch64-linux-gnu-objdump -d "$out/arm64/libzanvik_core.a" "$out/arm64/libzanvik_trace.a" |
  awk '/file format/ { object = $1; sub(/:$/, "", object) }
       $3 ~ /^f(n)?m(add|sub)$/ { print object ": " $0 }')
echo "fused multiply-adds in the arm64 game: $(grep -c . <<<"$fused" || true)"
if [ -n "$fused" ]; then
  echo "$fused"
  exit 1
fi

builds=(gcc clang arm64 wasm)
replay() {
  case $1 in
  gcc) "$gcc_replay" "$2" ;;
  clang) "$out/clang/zanvik-replay-headless" "$2" ;;
  arm64) qemu-aarch64 -L /usr/aarch64-linux-gnu "$out/arm64/zanvik-replay-headless" "$2" ;;
  wasm) node "$node_replay" "$2" ;;
  esac
}

failed=0
for script in "$root"/tests/replays/*.script; do
  expected=${script%.script}.jsonl
  same=1
  for b in "${builds[@]}"; do
    if ! replay "$b" "$script" >"$out/fixture.jsonl"; then
      echo "FAIL $b: $(basename "$script") stopped" >&2
      same=0
    elif ! cmp -s "$out/fixture.jsonl" "$expected"; then
      echo "FAIL $b: $(basename "$script") differs from its trace:" >&2
      diff "$expected" "$out/fixture.jsonl" | head -5 >&2 || true
      same=0
    fi
  done
  if [ "$same" = 1 ]; then
    echo "$(basename "$script"): its trace on ${builds[*]}"
  else
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1

python3 "$root/tests/determinism/long_game.py" "$long_seed" "$long_ticks" >"$out/long.script"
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
rm -f "$out"/long-*.jsonl "$out/fixture.jsonl"
