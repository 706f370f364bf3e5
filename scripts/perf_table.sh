#!/usr/bin/env bash
# The figures of docs/performance.md's match table, each beside the bare SDL2 + GL program
# (bench/bare) in the same run, with public tools only: /usr/bin/time -v, Google Benchmark.
#
#   scripts/perf_table.sh [build-dir] [runs]      (defaults: build, 5)
#
# Both draw with SDL's offscreen driver at 1280 x 720 (Mesa's software rasteriser where
# there is no GPU). The whole drawn match (tests/app/zero_one_win.txt, seed 3) takes a
# minute or two; the rest seconds.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
runs=${2:-5}
darts="$build/darts"
bare="$build/bench/darts_bare"
for f in "$darts" "$bare" "$build/bench/match_bench" "$build/bench/engine_bench"; do
    if [ ! -x "$f" ]; then
        echo "perf_table: no $f (build it first, or name the build folder)" >&2
        exit 2
    fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { awk -v k="$1" 'index($0, k) { print $NF }' "$2"; }  # the last word of a time -v line
clock() { awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; print s }'; }

# Start to the first drawn frame of a match, to the process's exit: wall time of a run that
# stops after its first frame, to the microsecond (time -v's wall clock counts hundredths,
# a sixth of the bare program's figure). The game and the bare program take turns, so a
# change in the machine's load falls on both.
stamp() { date +%s%N; }
for i in $(seq "$runs"); do
    t0=$(stamp)
    "$darts" --offscreen --fast --scene ZeroOne1 --seed 3 --data-dir "$tmp/first-$i" \
        --max-seconds 0.001 >/dev/null 2>"$tmp/g$i.err"
    t1=$(stamp)
    "$bare" --offscreen >/dev/null
    t2=$(stamp)
    echo "$(( (t1 - t0) / 1000 )) $(( (t2 - t1) / 1000 ))" >>"$tmp/first"
done
awk '{ print $1 / 1e6 }' "$tmp/first" | median >"$tmp/game_first"
awk '{ print $2 / 1e6 }' "$tmp/first" | median >"$tmp/bare_first"

# The whole drawn match: peak resident memory, and wall and CPU time a frame.
/usr/bin/time -v -o "$tmp/match" "$darts" --offscreen --fast --seed 3 --scene ZeroOne1 \
    --script "$here/tests/app/zero_one_win.txt" --data-dir "$tmp/match-data" \
    --max-seconds 300 --verbose --events "$tmp/match.jsonl" >/dev/null 2>"$tmp/match.err"
frames=$(tail -1 "$tmp/match.jsonl" | sed 's/^{"frame":\([0-9]*\).*/\1/')
if ! grep -q '"type":"handover"' "$tmp/match.jsonl"; then
    echo "perf_table: the drawn match did not play to its end" >&2
    exit 1
fi
/usr/bin/time -v -o "$tmp/bare" "$bare" --offscreen --frames "$frames" >"$tmp/bare.out"

show() {  # show NAME TIME-FILE FRAMES
    local wall cpu rss
    wall=$(field "Elapsed (wall" "$2" | clock)
    cpu=$(awk '/User time|System time/ { s += $NF } END { print s }' "$2")
    rss=$(field "Maximum resident" "$2")
    awk -v n="$1" -v w="$wall" -v c="$cpu" -v r="$rss" -v f="$3" 'BEGIN {
        printf "%-6s whole run of %d frames: peak resident %.1f MB, wall %.2f ms a frame, CPU %.2f ms a frame\n",
               n, f, r / 1024, w * 1000 / f, c * 1000 / f }'
}

echo "first drawn frame, to exit (median of $runs): game $(awk '{ printf "%.0f", $1 * 1000 }' "$tmp/game_first") ms," \
     "bare $(awk '{ printf "%.0f", $1 * 1000 }' "$tmp/bare_first") ms," \
     "ratio $(paste "$tmp/game_first" "$tmp/bare_first" | awk '{ printf "%.2f", $1 / $2 }')"
show game "$tmp/match" "$frames"
show bare "$tmp/bare" "$frames"
awk '/Maximum resident/ { print $NF }' "$tmp/match" "$tmp/bare" | paste -s |
    awk '{ printf "peak memory ratio %.2f\n", $1 / $2 }'
# Frames that find the frame before still drawing: the window counts them and says so as it
# closes. Once as the whole --fast match above asked for frames (as soon as the last was
# sent), once over 20 s of the match at the game's own 60 frames a second.
grep -h 'waited for the driver' "$tmp/match.err" | sed 's/^Window: /frames waiting, --fast match: /'
"$darts" --offscreen --seed 3 --scene ZeroOne1 --script "$here/tests/app/zero_one_win.txt" \
    --data-dir "$tmp/paced-data" --max-seconds 20 --verbose 2>&1 >/dev/null |
    grep -h 'waited for the driver' | sed 's/^Window: /frames waiting, 20 s at 60 a second: /'

# Headless: an eight-round zero-one as the simulator plays it, against real time.
"$build/bench/match_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    2>/dev/null | awk '/_median/ { for (i = 1; i <= NF; ++i) if ($i ~ /x_(real|cpu)_time=/) w = w " " $i }
        END { print "headless eight-round match:" w, "(median of 3; against wall and CPU time)" }'
# Allocations in steady-state frames, counted by bench/alloc_counter.
"$build/bench/engine_bench" --benchmark_min_time=0.2 2>/dev/null |
    awk '/allocs/ { for (i = 1; i <= NF; ++i) if ($i ~ /allocs/) print "steady-state frame:", $1, $i }'

# Fragments shaded per frame, counted by Mesa's pipeline statistics (its HUD, dumped to a
# file and not drawn); only through a display server, so under Xvfb. In screenfuls of
# 1280 x 720.
if command -v xvfb-run >/dev/null; then
    hud() {  # hud NAME COMMAND...
        local name="$1"
        shift
        mkdir -p "$tmp/hud-$name"
        GALLIUM_HUD_VISIBLE=false GALLIUM_HUD=ps-invocations GALLIUM_HUD_PERIOD=0 \
            GALLIUM_HUD_DUMP_DIR="$tmp/hud-$name" SDL_AUDIODRIVER=dummy \
            xvfb-run -a -s "-screen 0 1280x720x24" "$@" >/dev/null 2>&1
        local f="$tmp/hud-$name/ps_invocations"
        if [ ! -s "$f" ]; then
            echo "fragments, $name: Mesa's counters gave nothing (not the software rasteriser?)"
            return
        fi
        awk -v n="$name" '{ v[NR] = $1 / 921600; s += v[NR]; if (v[NR] > m) m = v[NR] }
            END { printf "fragments a frame, %s: mean %.2f screenfuls, most %.2f, over %d frames\n", n, s / NR, m, NR }' "$f"
    }
    hud game "$darts" --fast --seed 3 --scene ZeroOne1 --script "$here/tests/app/zero_one_win.txt" \
        --data-dir "$tmp/hud-data" --max-seconds 300
    hud bare "$bare" --frames 200
fi
