#!/usr/bin/env bash
# Peak resident memory and CPU time of the scripted zero-one match (tests/app/zero_one_win.txt,
# seed 3, from the fade-in to the hand-over), drawn through the window backend with SDL's
# offscreen driver, and the same match headless for comparison.
#
#   scripts/measure_memory.sh [--breakdown] [build-dir]      (default: build)
#
# The offscreen run draws every frame with the machine's GL driver (Mesa's software
# rasteriser where there is no GPU), so it takes minutes; the headless one a second.
# --breakdown also runs the bare SDL2 + GL program (bench/bare) for as many frames, and for
# both prints where the resident memory lay at its peak, by mapping (/proc/PID/smaps,
# sampled ten times a second): the heap, other anonymous memory, the driver's libraries.
set -u
breakdown=0
if [ "${1:-}" = --breakdown ]; then
    breakdown=1
    shift
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
darts="$build/darts"
if [ ! -x "$darts" ]; then
    echo "measure_memory: no game at $darts (build it first, or name the build folder)" >&2
    exit 2
fi
if [ ! -x /usr/bin/time ]; then
    echo "measure_memory: /usr/bin/time is missing (apt-get install time)" >&2
    exit 2
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Keeps the smaps of PID at its highest resident size in FILE until PID ends.
sample_peak() {  # sample_peak PID FILE
    local best=0 rss
    while kill -0 "$1" 2>/dev/null; do
        rss=$(awk '/^Rss:/ { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null)
        if [ -n "$rss" ] && [ "$rss" -gt "$best" ]; then
            best=$rss
            cp "/proc/$1/smaps" "$2.tmp" 2>/dev/null && mv "$2.tmp" "$2"
        fi
        sleep 0.1
    done
}

by_mapping() {  # by_mapping NAME SMAPS-FILE
    awk -v name="$1" '
        /^[0-9a-f]+-[0-9a-f]+ / { m = $6; for (i = 7; i <= NF; i++) m = m " " $i
                                  if (m == "") m = "[anon]"
                                  else if (m ~ /libLLVM/) m = "libLLVM"
                                  else if (m ~ /_dri\.so/) m = "GL driver"
                                  else if (m !~ /^\[/) m = "other files"
                                  next }
        /^Rss:/ { rss[m] += $2; total += $2 }
        END { printf "%-10s at its peak: %.1f MB:", name, total / 1024
              for (k in rss) if (rss[k] >= 1024) printf "  %s %.1f", k, rss[k] / 1024
              printf "\n" }' "$2"
}

run() {  # run NAME BACKEND-OPTION
    local name="$1" backend="$2"
    /usr/bin/time -v -o "$tmp/$name.time" "$darts" "$backend" --fast --seed 3 --scene ZeroOne1 \
        --script "$here/tests/app/zero_one_win.txt" --data-dir "$tmp/data-$name" \
        --max-seconds 300 --events "$tmp/$name.jsonl" >"$tmp/$name.out" 2>"$tmp/$name.err" &
    local pid=$!
    if [ $breakdown = 1 ]; then  # the game is the child of time(1)
        local child="" i
        for i in $(seq 50); do
            child=$(pgrep -P $pid -n) && break
            sleep 0.02
        done
        [ -n "$child" ] && sample_peak "$child" "$tmp/$name.smaps"
    fi
    wait $pid
    local rc=$?
    if [ $rc != 0 ] || ! grep -q '"type":"handover"' "$tmp/$name.jsonl"; then
        echo "measure_memory: the $name match did not play to its end (exit $rc):" >&2
        grep -v '^ALSA' "$tmp/$name.err" | tail -5 >&2
        return 1
    fi
    awk -v name="$name" '
        /User time/ { user = $NF }
        /System time/ { sys = $NF }
        /Elapsed \(wall clock\)/ { wall = $NF }
        /Maximum resident set size/ { rss = $NF }
        END { printf "%-10s peak resident %6.1f MB   CPU %7.2f s (user %.2f, system %.2f)   wall %s\n",
                     name, rss / 1024, user + sys, user, sys, wall }' "$tmp/$name.time"
}

status=0
run headless --headless || status=1
run offscreen --offscreen || status=1
if [ $breakdown = 1 ] && [ $status = 0 ]; then
    bare="$build/bench/darts_bare"
    frames=$(tail -1 "$tmp/offscreen.jsonl" | sed 's/^{"frame":\([0-9]*\).*/\1/')
    if [ -x "$bare" ]; then
        "$bare" --offscreen --frames "$frames" >/dev/null 2>&1 &
        sample_peak $! "$tmp/bare.smaps"
    fi
    [ -f "$tmp/offscreen.smaps" ] && by_mapping offscreen "$tmp/offscreen.smaps"
    [ -f "$tmp/bare.smaps" ] && by_mapping bare "$tmp/bare.smaps"
fi
exit $status
