#!/usr/bin/env bash
# The practice course in a real window on a virtual display, by real pointer input: the help
# window's OK, then three arrows each drawn by holding the pad, aimed by dragging its knob and
# shot by letting go, and the course result's OK.
set -u
darts="$1"
XVFB_FIRST_DISPLAY=160 source "$(dirname "$0")/../xvfb_display.sh"
"$darts" --lang en --scene ArrowTest --data-dir "$tmp/data" --events "$tmp/events.jsonl" \
    --max-seconds 100 >"$tmp/out" 2>"$tmp/err" &
game=$!
pids+=($game)
wait_for_window
fail() {
    echo "FAIL: $1"
    echo "--- course events"
    grep '"type":"ui"\|"type":"archer"\|"type":"shot"\|"type":"hit"\|"type":"post"\|"type":"course"\|"type":"button"' \
        "$tmp/events.jsonl" | tail -30
    echo "--- stderr"; grep -v ALSA "$tmp/err" | tail -5
    exit 1
}
# count_at_least PATTERN N TRIES: waits until N lines hold PATTERN.
count_at_least() {
    for _ in $(seq "$3"); do
        [ "$(grep -c "$1" "$tmp/events.jsonl")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
# Design points (from the screen's centre, y up) to window pixels from the top left.
at() { xdotool mousemove --window "$wid" $((640 + $1)) $((360 - $2)); }

first_line "$tmp/events.jsonl" '"screen":"HelpStandard","what":"open"' 300 >/dev/null ||
    fail "no help window"
sleep 0.5
at 0 -170; sleep 0.1; xdotool click 1                           # the help window's OK
first_line "$tmp/events.jsonl" '"screen":"MainGUI","what":"open"' 200 >/dev/null ||
    fail "the main screen never opened"
for shot in 1 2 3; do
    # The archer is back in waiting once the last arrow's points have been shown.
    count_at_least '"state":"Wait"' $((shot - 1)) 100 || fail "shot $shot: the archer never waited"
    sleep 0.3
    at -470 -200; sleep 0.1; xdotool mousedown 1                # hold the pad: the bow is drawn
    count_at_least '"state":"StandReady"' "$shot" 100 || fail "shot $shot: the bow was never drawn"
    at -470 -186; sleep 0.1                                     # the knob a little up: aim high
    at -470 -185; sleep 1.5
    xdotool mouseup 1                                           # let go: the arrow flies
    count_at_least '"type":"hit"' "$shot" 100 || fail "shot $shot never landed"
done
first_line "$tmp/events.jsonl" '"screen":"ResultOK","what":"open"' 300 >/dev/null ||
    fail "the course result never offered its OK"
sleep 0.3
at 0 -210; sleep 0.1; xdotool click 1                           # the result's OK
first_line "$tmp/events.jsonl" '"name":"ResultOK","what":"click"' 50 >/dev/null ||
    fail "the result's OK was not clicked"
[ "$(grep -c '"type":"shot"' "$tmp/events.jsonl")" = 3 ] || fail "not three shots"
grep -q '"type":"course"' "$tmp/events.jsonl" || fail "no course result"
grep '"type":"hit"' "$tmp/events.jsonl" | grep -q '"miss":false' || fail "no arrow on the target"
echo "PASS: the practice course by pointer under Xvfb"
