#!/usr/bin/env bash
# Takes the bow course's pictures docs/screens/course_{start,main,hit,result}_{en,jp}.png:
# each a seeded offscreen run of a post, the archer driven by a script, the picture taken a set
# time after the event that starts what it shows.
#
#   scripts/course_screens.sh [BUILD_DIR] [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
out="${2:-$root/docs/screens}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
fails=0

# shot NAME LANG SCENE EVENT DELAY SCRIPT
shot() {
    local name="$1" lang="$2" scene="$3" event="$4" delay="$5" script="$6"
    local file="$out/${name}_${lang/ja/jp}.png"
    printf '%b' "$script" >"$tmp/$name.txt"
    rm -rf "$tmp/data"
    if ! "$build/darts" --offscreen --lang "$lang" --seed 2 --scene "$scene" --data-dir "$tmp/data" \
        --script "$tmp/$name.txt" --screenshot "$file" --screenshot-on "$event" \
        --screenshot-delay "$delay" --exit-after-screenshot --max-seconds 120 >"$tmp/out" 2>&1 ||
        [ ! -s "$file" ]; then
        echo "course_screens: no picture $file"; tail -3 "$tmp/out"; fails=1
    fi
}

for lang in en ja; do
    # The post's number falls in over the range (the help window already closed).
    shot course_start "$lang" MeadowPost2 "message name=StartReadyVanish" 0 'tap HelpOK\nwait 6\n'
    # Waiting on the line: the wind, the distance, two of three targets up, the pad.
    shot course_main "$lang" MeadowPost2 "ui screen=MainGUI" 2.2 'tap HelpOK\nwait 6\n'
    # An arrow in the red, seen from beside the target, with its points.
    shot course_hit "$lang" MeadowPost1 hit 1.0 'tap HelpOK\nbow-shoot active 0.1 0.17\nwait 6\n'
    # The practice course's result once its stars have come.
    shot course_result "$lang" ArrowTest "ui screen=ResultOK" 0.2 \
        'tap HelpOK\nbow-shoot target\nwait-event archer state=Wait\nbow-shoot target 0.08 0\nwait-event archer state=Wait\nbow-shoot target 0 -0.12\nwait 20\n'
done
exit $fails
