#!/usr/bin/env bash
# Prints the figures that bench/run_all.sh gathered in DIR beside their targets.
# Usage: bench/print_table.sh DIR LOAD_BEFORE LOAD_AFTER
set -euo pipefail
export LC_ALL=C.UTF-8

dir=$1
load_before=$2
load_after=$3

# A benchmark's counter (p50_us, p99_us, max_us...) or its mean (real_time, µs).
benchmark() {
    jq -r --arg name "$2" --arg key "$3" \
        '.benchmarks[] | select(.run_name == $name) | .[$key]' "$dir/$1"
}
# A figure of a replay's `run` line, by its jq path.
run() { jq -r ".run.$2" "$dir/run-$1.json"; }

# Whether a value lies within [low, high].
verdict() {
    awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { print (v >= lo && v <= hi) ? "ok" : "MISSED" }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
oneplace() { awk -v v="$1" 'BEGIN { printf "%.1f", v }'; }

# Pads to a width in characters, not bytes: the units and signs are UTF-8.
pad() {
    local text=$1
    printf '%s%*s' "$text" $(($2 > ${#text} ? $2 - ${#text} : 0)) ''
}
row() { echo "| $(pad "$1" 48) | $(pad "$2" 10) | $(pad "$3" 12) | $(pad "$4" 7) |"; }
# A figure with a ceiling: row of name, target text, value, unit.
atmost() { row "$1" "≤ $2 $4" "$3 $4" "$(verdict "$3" -1e18 "$2")"; }

tick=tick/scale:1/iterations:20000/manual_time
paint=paint/scale:1/iterations:10000/manual_time
paint_2=paint/scale:2/iterations:10000/manual_time
paced=frame_at_pace/scale:1/iterations:625/manual_time
paced_2=frame_at_pace/scale:2/iterations:625/manual_time
empty=empty_window_paint/scale:1/iterations:10000/manual_time
empty_paced=empty_window_paint_at_pace/scale:1/iterations:625/manual_time
game_overs=$(($(benchmark bench1.json $paced game_overs) + $(benchmark bench1.json $tick game_overs)))

# The steady-state runs, one line each: racing µs, switches, peak kB; the
# empty window's; the empty window's without shared memory; the square's;
# the load.
runs="$dir/cpu.runs"
steady_seconds=$(cat "$dir/steady_seconds")
# The median and the spread of an awk expression over the runs' fields.
spread() {
    awk "{ print $1 }" "$runs" | sort -g | awk '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'
}
median() { spread "$1" | cut -d' ' -f1; }
# "median (min–max)" of an awk expression.
ranged() { spread "$1" | awk '{ printf "%s (%s–%s)", $1, $2, $3 }'; }
cpu_share="100 / 1e6 / $steady_seconds"
race_cpu=$(median "\$1 * $cpu_share")
empty_cpu=$(median "\$4 * $cpu_share")
cpu_ratio=$(median '$1 / $4')
race_rss=$(($(awk '$3 > m { m = $3 } END { print m }' "$runs") / 1024))
game_rss=$(($(cat "$dir/game.rss") / 1024))
startup_sorted=$(sort -n "$dir/startup.us" | tr '\n' ' ')
startup_median=$(sort -n "$dir/startup.us" | sed -n 3p)
startup_max=$(sort -n "$dir/startup.us" | tail -1)
ms() { awk -v us="$1" 'BEGIN { printf "%.0f", us / 1000 }'; }

echo
echo "zanvik pace and cost, $(date -u +%Y-%m-%d), $(nproc) cores, load average $load_before before and $load_after after"
echo
row "figure" "target" "measured" "verdict"
row "------" "------" "--------" "-------"
for platform in offscreen xvfb; do
    ticks=$(run $platform ticks)
    row "ticks in 10 s of racing ($platform)" "625 ± 1 %" "$ticks" "$(verdict "$ticks" 619 631)"
done
for platform in offscreen xvfb; do
    atmost "time between ticks, p99 ($platform)" 17 "$(run $platform gap_ms.p99)" ms
    atmost "time between ticks, max ($platform)" 20 "$(run $platform gap_ms.max)" ms
done
atmost "tick handler, p99 (benchmark, back to back)" 50 \
    "$(oneplace "$(benchmark bench1.json $tick p99_us)")" µs
atmost "tick handler, p99 (benchmark, every 16 ms)" 50 \
    "$(oneplace "$(benchmark bench1.json $paced tick_p99_us)")" µs
row "tick handler, p50 (back to back / every 16 ms)" "(info)" \
    "$(oneplace "$(benchmark bench1.json $tick p50_us)") / $(oneplace "$(benchmark bench1.json $paced tick_p50_us)") µs" ""
row "  p50 / p99 every 16 ms, core kept awake" "(info)" \
    "$(oneplace "$(benchmark bench-awake.json $paced tick_p50_us)") / $(oneplace "$(benchmark bench-awake.json $paced tick_p99_us)") µs" ""
for platform in offscreen xvfb; do
    atmost "tick handler, p99 (10 s run, $platform)" 50 "$(run $platform tick_us.p99)" µs
done
atmost "paint after a tick, p99, scale 1 (benchmark)" 1000 \
    "$(oneplace "$(benchmark bench1.json $paint p99_us)")" µs
atmost "paint after a tick, p99, scale 1 (every 16 ms)" 1000 \
    "$(oneplace "$(benchmark bench1.json $paced paint_p99_us)")" µs
atmost "paint after a tick, p99, scale 2 (benchmark)" 2000 \
    "$(oneplace "$(benchmark bench2.json $paint_2 p99_us)")" µs
atmost "paint after a tick, p99, scale 2 (every 16 ms)" 2000 \
    "$(oneplace "$(benchmark bench2.json $paced_2 paint_p99_us)")" µs
atmost "paint after a tick, p99 (10 s run, offscreen)" 1000 "$(run offscreen paint_us.p99)" µs
# Under Xvfb a repaint also hands the pixels to the X server and waits for
# it: no target, but the empty window's repaint beside it.
row "paint after a tick, p99 (10 s run, xvfb)" "(info)" "$(run xvfb paint_us.p99) µs" ""
row "paint after a tick, p99 (every 16 ms, xvfb)" "(info)" \
    "$(oneplace "$(benchmark bench-xvfb.json $paced paint_p99_us)") µs" ""
row "empty window repaint, p99 (every 16 ms, xvfb)" "(baseline)" \
    "$(oneplace "$(benchmark bench-xvfb.json $empty_paced p99_us)") µs" ""
runs_count=$(wc -l <"$runs")
row "CPU racing ÷ empty window, median of $runs_count" "≤ 0.5 ×" "$cpu_ratio ×" \
    "$(verdict "$cpu_ratio" -1e18 0.5)"
row "  its spread (min–max)" "" "$(spread '$1 / $4' | awk '{ print $2 "–" $3 }') ×" ""
atmost "CPU while racing, under Xvfb, median" 3 "$race_cpu" %
row "CPU of the empty window at 62.5 Hz, median" "(baseline)" "$empty_cpu %" ""
row "switches a second, racing / empty window" "(info)" \
    "$(median "\$2 / $steady_seconds" | cut -d. -f1) / $(median "\$5 / $steady_seconds" | cut -d. -f1)" ""
row "empty window without X11 shared memory" "(info)" "$(median "\$7 * $cpu_share") %" ""
row "  racing ÷ it, median" "(info)" "$(median '$1 / $7') ×" ""
# What any window pays to show a change every tick through Qt's repaint,
# handed to X without shared memory: the floor of the way the game's frames
# went before the game put them on the window itself.
row "a 40 × 40 square a tick ÷ empty window, median" "(floor)" \
    "$(ranged '$10 / $4') ×" ""
row "CPU on the title screen, under Xvfb" "about 0" "$(cat "$dir/title.cpu") %" \
    "$(verdict "$(cat "$dir/title.cpu")" 0 0.1)"
row "  its wake-ups in $(cat "$dir/cpu_window") s" "(no timer)" "$(cat "$dir/title.wakeups")" ""
atmost "peak resident memory, zanvik-racing" 40 "$race_rss" MB
boxes=$(cat "$dir/game.boxes")
atmost "peak resident memory, zanvik ($([ "$boxes" -gt 0 ] && echo "to a game over" ||
    echo "title and race"))" 40 "$game_rss" MB
atmost "exec to first painted frame, median of 5" 300 "$(ms "$startup_median")" ms
atmost "exec to first painted frame, slowest of 5" 300 "$(ms "$startup_max")" ms

# The browser's runs, one line each (bench/web_cpu.mjs): racing CPU µs, the
# empty canvas page's, racing ticks in 10 s, the game's frame p99 and p50 in
# µs, the empty page's frame p99, game overs, the two renderers' CPU µs, the
# empty page's frames in 10 s; the race against a ghost's CPU µs, ticks, frame
# p99 and p50, game overs and renderer's CPU µs (web_cpu.mjs --ghost); the load.
web="$dir/web.runs"
if [ -s "$web" ]; then
    web_runs=$(wc -l <"$web")
    web_ticks=$(runs="$web" median '$3' | cut -d. -f1)
    row "ticks in 10 s of racing (browser), median" "625 ± 2 %" "$web_ticks" \
        "$(verdict "$web_ticks" 612.5 637.5)"
    row "  their spread (min–max)" "" "$(runs="$web" spread '$3' | awk '{ print int($2) "–" int($3) }')" ""
    web_ratio=$(runs="$web" median '$1 / $2')
    row "page CPU racing ÷ empty canvas, median of $web_runs" "≤ 1.0 ×" "$web_ratio ×" \
        "$(verdict "$web_ratio" -1e18 1.0)"
    row "  its spread (min–max)" "" "$(runs="$web" spread '$1 / $2' | awk '{ print $2 "–" $3 }') ×" ""
    row "CPU of chromium racing / empty canvas, median" "(info)" \
        "$(runs="$web" median "\$1 * $cpu_share") / $(runs="$web" median "\$2 * $cpu_share") %" ""
    row "  renderers only: racing ÷ empty canvas" "(info)" "$(runs="$web" median '$8 / $9') ×" ""
    row "game's frame in the page, p99 / p50, median" "(info)" \
        "$(runs="$web" median '$4 / 1000') / $(runs="$web" median '$5 / 1000') ms" ""
    row "empty canvas page's redraw, p99, median" "(baseline)" "$(runs="$web" median '$6') µs" ""
    if [ "$(awk '{ print NF }' "$web" | sort -n | head -1)" -ge 17 ]; then
        row "page CPU racing a ghost ÷ racing none, median" "(info)" "$(runs="$web" ranged '$11 / $1') ×" ""
        row "  the game's frame racing a ghost, p99 / p50" "(info)" \
            "$(runs="$web" median '$13 / 1000') / $(runs="$web" median '$14 / 1000') ms" ""
    fi
fi
# The page's weight and its loads (bench/web_load.mjs): a line of the files'
# gzipped bytes, then one a load: its round, the profile (mobile or fast),
# the page (game or empty), its first contentful paint (its first frame), the
# animation frame after its first draw, its HTML arrived, its first draw;
# and for the game, its scripts run, its module compiled, its main run, its
# zanvik_start returned, START's click received and START's first tick
# shown, in ms from the navigation.
load="$dir/web.load"
if [ -s "$load" ]; then
    weight=$(sed -n 's/^weight .*total=\([0-9]*\).*/\1/p' "$load")
    atmost "the page's weight, gzipped (all it loads)" 100000 "$weight" B
    grep '^load ' "$load" | cut -d' ' -f2- >"$dir/web.loads"
    rounds=$(awk '{ print $1 }' "$dir/web.loads" | sort -u | wc -l)
    # One field of one page's loads under one profile, a line a round.
    field_of() {
        awk -v profile="$1" -v page="$2" -v field="$3" \
            '$2 == profile && $3 == page { print $field }' "$dir/web.loads" >"$dir/web.$1.$2.$3"
        echo "$dir/web.$1.$2.$3"
    }
    # A field of the game's loads over the empty page's first frame of the
    # same round, a line a round.
    ratios_of() {
        awk -v profile="$1" -v field="$2" '$2 == profile && $3 == "empty" { empty[$1] = $4 }
            $2 == profile && $3 == "game" { game[$1] = $field }
            END { for (round in game) print game[round] / empty[round] }' "$dir/web.loads" \
            >"$dir/web.$1.ratio.$2"
        echo "$dir/web.$1.ratio.$2"
    }
    # "median (min–max)" of a file of numbers, whole or to two places.
    figure() { runs="$1" spread '$1' | awk -v f="$2" '{ printf "%" f " (%" f "–%" f ")", $1, $2, $3 }'; }
    # A figure of the game's against the empty page's first frame: the
    # ratio of their medians, with a target, and its spread round by round.
    against_empty() {
        local profile=$1 field=$2 what=$3 target=$4 empty game value
        empty=$(runs="$(field_of "$profile" empty 4)" median '$1')
        game=$(runs="$(field_of "$profile" game "$field")" median '$1')
        value=$(ratio "$game" "$empty")
        row "$what" "$([ -n "$target" ] && echo "≤ $target ×" || echo "(info)")" "$value ×" \
            "$([ -n "$target" ] && verdict "$value" -1e18 "$target")"
        row "  its spread, round by round" "" "$(figure "$(ratios_of "$profile" "$field")" .2f | sed 's/.*(//; s/)//') ×" ""
    }
    for profile in mobile fast; do
        case $profile in
            mobile) named="mobile profile" frame_target=1.2 start_target=2.0 ;;
            fast) named="unthrottled" frame_target=1.1 start_target= ;;
        esac
        row "page's first frame, $named, median of $rounds" "(info)" \
            "$(figure "$(field_of $profile game 4)" .0f) ms" ""
        row "  empty canvas page's" "(baseline)" "$(figure "$(field_of $profile empty 4)" .0f) ms" ""
        against_empty $profile 4 "  page ÷ empty canvas page" "$frame_target"
        row "START answered, $named, median" "(info)" "$(figure "$(field_of $profile game 13)" .0f) ms" ""
        against_empty $profile 13 "  ÷ the empty page's first frame" "$start_target"
    done
    # Where the time goes: the medians of each step of the game's loads.
    steps() {
        local field out=""
        for field in 6 8 9 10 7 11 5 4 12 13; do
            out="$out / $(runs="$(field_of "$1" game "$field")" median "\$1" | cut -d. -f1)"
        done
        echo "${out# / } ms"
    }
    row "  its steps: html, scripts, compiled, main," "" "" ""
    row "  drawn, start, frame, painted, clicked," "" "" ""
    row "  answered; medians, mobile profile" "(info)" "$(steps mobile)" ""
    row "  and unthrottled" "(info)" "$(steps fast)" ""
fi
echo
# A frame of the game (tick + paint) against a repaint of the empty window, in µs.
frame_ratio() {
    local frame
    frame=$(awk -v a="$1" -v b="$2" 'BEGIN { print a + b }')
    echo "$(oneplace "$1") + $(oneplace "$2") µs a frame against $(oneplace "$3") µs:" \
        "$(ratio "$frame" "$3") ×"
}
echo "Side by side in one benchmark run (offscreen, scale 1, means of the game's"
echo "tick + paint against the empty window's whole repaint):"
echo "  back to back:  $(frame_ratio "$(benchmark bench1.json $tick real_time)" \
    "$(benchmark bench1.json $paint real_time)" "$(benchmark bench1.json $empty real_time)")"
echo "  every 16 ms:   $(frame_ratio "$(benchmark bench1.json $paced tick_p50_us)" \
    "$(benchmark bench1.json $paced paint_p50_us)" "$(benchmark bench1.json $empty_paced p50_us)") (medians)"
echo "  game overs in the benchmarks' games: $game_overs (the car is kept out of the enemy's way)"
echo "  zanvik-racing, under Xvfb for the CPU figure: $(cat "$dir/race.ticks")"
echo "Steady-state CPU runs under Xvfb, seconds 2-9 of each, in µs (voluntary switches):"
awk '{ printf "  run %d: racing %d (%d), empty window %d (%d), ratio %.2f;" \
       " without shared memory %d (%d); a square %d (%d), ratio %.2f; load %s\n",
       NR, $1, $2, $4, $5, $1 / $4, $7, $8, $10, $11, $10 / $4, $13 }' "$runs"
echo "  start-up runs, µs: $startup_sorted"
if [ -s "$web" ]; then
    echo "Browser runs in headless chromium, seconds 2-9 of each, CPU of all its processes in µs:"
    awk '{ printf "  run %d: racing %d (renderer %d), empty canvas %d (renderer %d), ratio %.2f;" \
           " %d ticks in 10 s (empty canvas %d frames), frame p99 %.0f µs, game overs %d;" \
           " load %s\n", NR, $1, $8, $2, $9, $1 / $2, $3, $10, $4, $7, $NF
           if (NF >= 17)
               printf "         racing a ghost %d (renderer %d), ratio to none %.2f; %d ticks," \
                      " frame p99 %.0f µs, game overs %d\n", $11, $16, $11 / $1, $12, $13, $15 }' "$web"
else
    echo "Browser: no page was built (make web), so its rows are left out."
fi
if [ -s "$load" ]; then
    echo "The page's files gzipped, in bytes: $(sed -n 's/^weight //p' "$load")"
    echo "Its fresh loads and the empty canvas page's, by round and profile, ms from navigation"
    echo "to first frame (first contentful paint): the animation frame after the first draw, HTML"
    echo "arrived, first draw; the game's scripts run, module compiled, main run, zanvik_start"
    echo "returned; START's click received, and START answered (its first tick shown):"
    awk '{ printf "  %s %-6s %-5s %s (%s, %s, %s; %s, %s, %s, %s; %s) %s\n", $1, $2, $3, $4, $5, $6, $7,
           $8, $9, $10, $11, $12, $13 }' "$dir/web.loads"
    grep '^trace ' "$load" | sed 's/^trace /  trace: /' || true
fi
