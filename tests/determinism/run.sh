#!/usr/bin/env bash
# One game on every build: the replay with no screen built by GCC and by Clang
# for amd64, by GCC for arm64, for 32-bit x86 and for big-endian s390x (each
# run under qemu-user) and for WebAssembly (run under Node) must give every
# fixture's trace byte for byte, and one and the same trace for one long
# seeded game. The game's machine code has been read by then: a machine's
# build fails if its game holds what its preset forbids (fused multiply-adds
# on arm64 and s390x, x87 arithmetic on 32-bit x86).
#
# usage: run.sh
# The machines are the build presets named determinism-NAME in
# CMakePresets.json (scripts/presets.py machines): this script configures
# and builds each that has a configure preset of its own; the others are
# builds that make determinism makes first, the test build's (GCC) and the
# page's (WebAssembly), not made twice. Each build's play-headless runs its
# replay on its own machine. LONG_TICKS (120000) and LONG_SEED (2024) shape
# the long game; JOBS the builds, one after another (without it, make's own
# job slots, which the builds share side by side). What was played is kept
# in build-determinism/.
set -euo pipefail

[ $# -eq 0 ] || { echo "usage: run.sh" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build-determinism
mkdir -p "$out"
long_ticks=${LONG_TICKS:-120000}
long_seed=${LONG_SEED:-2024}

# build NAME: configures and builds the machine's preset. Each build's output
# is kept apart, for they may run side by side, and is shown if it fails.
build() {
  local name=$1
  if ! (cd "$root" && cmake --preset "determinism-$name" &&
    cmake --build --preset "determinism-$name" ${JOBS:+-j "$JOBS"}) >"$out/$name.log" 2>&1; then
    cat "$out/$name.log" >&2
    echo "FAIL $name: the build failed" >&2
    return 1
  fi
  grep -h ' in the game: ' "$out/$name.log" | sed "s/ in the game:/ in the $name game:/" || true
}
builds=()
declare -A folder
building=()
while read -r name made dir; do
  builds+=("$name")
  folder[$name]=$root/$dir
  if [ "$made" != own ]; then
    [ -x "$root/$dir/play-headless" ] || {
      echo "FAIL $name: not built; cmake --build --preset determinism-$name" >&2
      exit 1
    }
  elif [ -n "${JOBS:-}" ]; then
    build "$name" || exit 1
  else
    build "$name" &
    building+=($!)
  fi
done < <(python3 "$root/scripts/presets.py" machines)
built=1
for pid in "${building[@]}"; do
  wait "$pid" || built=0
done
[ "$built" = 1 ] || exit 1

# replay BUILD ARGS...: zanvik-replay-headless of BUILD, on its own machine.
replay() {
  local b=$1
  shift
  "${folder[$b]}/play-headless" "$@"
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
