#!/usr/bin/env bash
# Measures zanvik's pace and cost and prints them beside their targets.
# Usage: bench/run_all.sh BUILD_DIR [WEB_DIR]
#   BUILD_DIR: a Release build configured with -DZANVIK_BENCH=ON
#   WEB_DIR: the page built by `make web`, for the browser edition's rows
#
# The benchmarks run on Qt's offscreen platform; the pacing runs through
# zanvik-replay's `run` on offscreen and under Xvfb; CPU, memory and start-up
# are read under Xvfb from the real game, from zanvik-racing (the game's code
# kept racing), from an empty window and from a start-up probe. Nothing here
# is a pass/fail test: it prints what this machine measured, and a verdict
# beside each figure.
set -euo pipefail

build=$(cd "${1:-build-bench}" && pwd)
web_site=${2:-}
game=$build/zanvik
replay=$build/tools/zanvik-replay
bench=$build/bench/zanvik-bench
empty=$build/bench/zanvik-empty-window
probe=$build/bench/zanvik-startup-probe
racing=$build/bench/zanvik-racing
for program in "$game" "$replay" "$bench" "$empty" "$probe" "$racing"; do
    [ -x "$program" ] || { echo "run_all.sh: $program is missing; build with -DZANVIK_BENCH=ON" >&2; exit 1; }
done

out=$(mktemp -d)
xvfb_pid=
spinner=
cleanup() {
    [ -n "$spinner" ] && kill "$spinner" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$out"
}
trap cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)
# The title screen's CPU is read over cpu_window seconds after cpu_settle.
cpu_settle=4
cpu_window=15
# CPU in the steady state: each program runs alone for steady_life seconds
# and only seconds steady_from to steady_to are read, so that Qt's start-up
# is left out. The racing game and the empty window alternate, steady_runs
# times each, so that a busy moment of the machine falls on one run of each
# and not on one side only.
steady_runs=${BENCH_CPU_RUNS:-5}
steady_from=2
steady_to=9
steady_life=10
# Rounds of the page's fresh loads beside the empty canvas page's.
load_rounds=${BENCH_LOAD_ROUNDS:-9}

note() { printf '%s\n' "$*" >&2; }

# Starts a private Xvfb on a free display and waits until it takes clients.
start_xvfb() {
    local fifo=$out/displayfd
    mkfifo "$fifo"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    local display
    read -r -t 10 display <"$fifo" || { note "Xvfb did not start"; exit 1; }
    export DISPLAY=:$display
}

# Whole-process CPU time (all threads, user + system) in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
voluntary_switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
peak_rss_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status"; }

# CPU of a running process over the next measuring window, in % of one core.
cpu_percent() {
    local before after
    before=$(cpu_ticks "$1")
    sleep "$cpu_window"
    after=$(cpu_ticks "$1")
    percent "$((after - before))" "$cpu_window"
}
percent() {
    awk -v t="$1" -v hz="$ticks_per_second" -v s="$2" 'BEGIN { printf "%.2f\n", 100 * t / hz / s }'
}

# The `run` line of a replay: ticks, gaps, handler and paint times.
replay_run() {
    local seconds=$1
    printf 'seed 1\nclick Command1\nrun %s\n' "$seconds" | "$replay" | grep '^{"run"'
}

run_benchmarks() {
    note "benchmarks: tick and paint at scale 1, empty window ..."
    "$bench" --benchmark_format=json >"$out/bench1.json" 2>/dev/null
    note "benchmarks: paint at scale 2, paced frames, empty window ..."
    QT_SCALE_FACTOR=2 "$bench" --benchmark_filter='paint|pace' --benchmark_format=json \
        >"$out/bench2.json" 2>/dev/null
    # The same paced frames with the core never left idle between ticks: a
    # spinner of the lowest priority, on the benchmark's own core, runs
    # whenever the benchmark sleeps. What it changes in the tick's time is
    # the machine waking from idle, not the game's work.
    note "benchmarks: paced frames with the core kept awake between ticks ..."
    local core=$(($(nproc) - 1))
    taskset -c "$core" chrt -i 0 sh -c 'while :; do :; done' &
    spinner=$!
    taskset -c "$core" "$bench" --benchmark_filter='frame_at_pace/scale:1' \
        --benchmark_format=json >"$out/bench-awake.json" 2>/dev/null
    kill "$spinner"
    spinner=
    note "benchmarks: paced frames and the empty window under Xvfb ..."
    QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter='pace' --benchmark_format=json \
        >"$out/bench-xvfb.json" 2>/dev/null
}

run_pacing() {
    note "pacing: 10 s of racing offscreen ..."
    QT_QPA_PLATFORM=offscreen replay_run 10 >"$out/run-offscreen.json"
    note "pacing: 10 s of racing under Xvfb ..."
    QT_QPA_PLATFORM=xcb replay_run 10 >"$out/run-xvfb.json"
}

# CPU time of all of a process's threads in µs, their voluntary context
# switches (each a wait for the X server, the timer or another thread) and
# the process's peak resident memory in kB.
usage() {
    cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%d ", ns / 1000 }'
    cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { printf "%d ", n }'
    peak_rss_kb "$1"
}

# Runs a program alone under Xvfb for steady_life seconds, its standard
# output to a file, and prints the CPU µs and switches of its steady state
# with its peak memory.
steady() {
    local output=$1 pid first last
    shift
    env QT_QPA_PLATFORM=xcb "$@" "$steady_life" >"$output" 2>/dev/null &
    pid=$!
    sleep "$steady_from"
    first=$(usage "$pid")
    sleep $((steady_to - steady_from))
    last=$(usage "$pid")
    wait "$pid"
    awk -v a="$first" -v b="$last" 'BEGIN {
        split(a, x, " "); split(b, y, " "); print y[1] - x[1], y[2] - x[2], y[3] }'
}

# The racing game, the empty window, the empty window with X11's shared
# memory turned off as the game turns it off for itself, and a window of the
# same size that changes only a 40 × 40 square a tick through Qt's repaint,
# without shared memory: one line of each a run.
run_cpu() {
    note "CPU: ${steady_runs} alternating runs of racing, of an empty window and of a square at 62.5 Hz," \
        "seconds ${steady_from}-${steady_to} of each, under Xvfb ..."
    local run
    for run in $(seq "$steady_runs"); do
        echo "$(steady "$out/race.ticks" "$racing")" \
            "$(steady /dev/null "$empty")" \
            "$(steady /dev/null env QT_XCB_NO_MITSHM=1 "$empty")" \
            "$(steady /dev/null env QT_XCB_NO_MITSHM=1 "$empty" --square)" \
            "$(cut -d' ' -f1 /proc/loadavg)"
    done >"$out/cpu.runs"
    echo "$((steady_to - steady_from))" >"$out/steady_seconds"
}

# The real game on its title screen, then racing until its first game over.
run_title() {
    local pid switches
    note "title screen: ${cpu_window} s of the real game, idle, under Xvfb ..."
    QT_QPA_PLATFORM=xcb "$game" 2>"$out/game.err" &
    pid=$!
    sleep "$cpu_settle"
    switches=$(voluntary_switches "$pid")
    cpu_percent "$pid" >"$out/title.cpu"
    echo $(($(voluntary_switches "$pid") - switches)) >"$out/title.wakeups"
    # START by its default key, then race until the game-over box is up.
    local window
    window=$(xdotool search --name 'ザンヴィク' | head -1)
    xdotool windowfocus --sync "$window"
    xdotool key Return
    sleep 8
    peak_rss_kb "$pid" >"$out/game.rss"
    xdotool search --name '^GAME OVER$' | wc -l >"$out/game.boxes"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# From exec to the first painted frame of the title state, five times.
run_startup() {
    note "start-up: exec to first painted frame, 5 times under Xvfb ..."
    local start painted
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        painted=$(QT_QPA_PLATFORM=xcb "$probe")
        echo $(((painted - start) / 1000))
    done >"$out/startup.us"
}

# The browser edition: the page racing in headless chromium, racing again
# against a run's ghost, and an empty canvas page of the same size redrawn at
# the same rate, alternating, each read from its 2nd to its 9th second (see
# web_cpu.mjs).
run_web() {
    if [ -z "$web_site" ] || [ ! -f "$web_site/zanvik.js" ]; then
        note "browser: no page built (make web); its rows are left out"
        return
    fi
    note "browser: ${steady_runs} alternating runs of the page racing, racing a ghost and of an empty" \
        "canvas page in headless chromium, seconds ${steady_from}-${steady_to} of each ..."
    node "$(dirname "$0")/web_cpu.mjs" "$web_site" "$steady_runs" --ghost >"$out/web.runs"
    note "browser: the page's weight gzipped, and ${load_rounds} rounds of fresh loads of it and of an" \
        "empty canvas page, served gzipped, to their first frames and START's first tick, under" \
        "Lighthouse's mobile profile and unthrottled ..."
    # BENCH_LOAD_TRACE=FILE records one more load under the mobile profile
    # into FILE and says where its time went.
    node "$(dirname "$0")/web_load.mjs" "$web_site" "$load_rounds" ${BENCH_LOAD_TRACE:+--trace "$BENCH_LOAD_TRACE"} \
        >"$out/web.load"
}

start_xvfb
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run_benchmarks
run_pacing
run_cpu
run_title
run_startup
run_web
echo "$cpu_window" >"$out/cpu_window"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

bash "$(dirname "$0")/print_table.sh" "$out" "$load_before" "$load_after"
