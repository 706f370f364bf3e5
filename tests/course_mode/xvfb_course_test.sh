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
fail() { fail_showing "$1" ui archer shot hit post course button; }
first_line "$tmp/events.jsonl" '"screen":"HelpStandard","what":"open"' 300 >/dev/null ||
    fail "no help window"
sleep 0.5
click_at 0 -170                                             # the help window's OK
first_line "$tmp/events.jsonl" '"screen":"MainGUI","what":"open"' 200 >/dev/null ||
    fail "the main screen never opened"
for shot in 1 2 3; do
    # The archer is back in waiting once the last arrow's points have been shown.
    lines_at_least '"state":"Wait"' $((shot - 1)) 100 || fail "shot $shot: the archer never waited"
    sleep 0.3
    point_at -470 -200; sleep 0.1; xdotool mousedown 1               # hold the pad: the bow is drawn
    lines_at_least '"state":"StandReady"' "$shot" 100 || fail "shot $shot: the bow was never drawn"
    point_at -470 -186; sleep 0.1                                    # the knob a little up: aim high
    point_at -470 -185; sleep 1.5
    xdotool mouseup 1                                           # let go: the arrow flies
    lines_at_least '"type":"hit"' "$shot" 100 || fail "shot $shot never landed"
done
first_line "$tmp/events.jsonl" '"screen":"ResultOK","what":"open"' 300 >/dev/null ||
    fail "the course result never offered its OK"
sleep 0.3
click_at 0 -210                                            # the result's OK
first_line "$tmp/events.jsonl" '"name":"ResultOK","what":"click"' 50 >/dev/null ||
    fail "the result's OK was not clicked"
[ "$(grep -c '"type":"shot"' "$tmp/events.jsonl")" = 3 ] || fail "not three shots"
grep -q '"type":"course"' "$tmp/events.jsonl" || fail "no course result"
grep '"type":"hit"' "$tmp/events.jsonl" | grep -q '"miss":false' || fail "no arrow on the target"
echo "PASS: the practice course by pointer under Xvfb"
