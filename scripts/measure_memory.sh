#!/usr/bin/env bash
# Peak resident memory and CPU time of the scripted zero-one match (tests/app/zero_one_win.txt,
# seed 3, from the fade-in to the hand-over), drawn through the window backend with SDL's
# offscreen driver, and the same match headless for comparison.
#
#   scripts/measure_memory.sh [build-dir]      (default: build)
#
# The offscreen run draws every frame with the machine's GL driver (Mesa's software
# rasteriser where there is no GPU), so it takes minutes; the headless one a second.
set -u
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

run() {  # run NAME BACKEND-OPTION
    local name="$1" backend="$2"
    /usr/bin/time -v -o "$tmp/$name.time" "$darts" "$backend" --fast --seed 3 --scene ZeroOne1 \
        --script "$here/tests/app/zero_one_win.txt" --data-dir "$tmp/data-$name" \
        --max-seconds 300 --events "$tmp/$name.jsonl" >"$tmp/$name.out" 2>"$tmp/$name.err"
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
exit $status
