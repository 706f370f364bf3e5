#!/usr/bin/env bash
# From the title to a match in a real window on a virtual display, by real pointer clicks:
# the sign-in prompt, the first-run pages, the start button, the zero-one card, the first
# stage and Yes. Each click waits for the screen it aims at to say it opened.
set -u
darts="$1"
XVFB_FIRST_DISPLAY=140 source "$(dirname "$0")/../xvfb_display.sh"
# The event stream reaches its file every frame, so each click can wait for its screen.
"$darts" --lang en --data-dir "$tmp/data" --events "$tmp/events.jsonl" --max-seconds 120 \
    >"$tmp/out" 2>"$tmp/err" &
game=$!
pids+=($game)
wait_for_window
fail() { fail_showing "$1" ui scene button; }
# click X Y PATTERN: once PATTERN is in the events, a left click at design X, Y.
click() {
    first_line "$tmp/events.jsonl" "$3" 300 >/dev/null || fail "no line with $3"
    sleep 0.4  # a window falls into place for a few frames
    click_at "$1" "$2"
}
click 140 -92 '"screen":"signIn","what":"open"'                 # CANCEL
click 60 -192 '"screen":"titleTutorial","what":"open"'          # CLOSE the pages
click -262 -112 '"screen":"titleTutorial","what":"close"'       # START
click -262 26 'StageSelect is in view'                          # the zero-one card
click -350 4 '"screen":"zeroOneSelect","what":"open"'           # EASY
click -150 -142 '"screen":"gameStart","what":"open"'            # YES
first_line "$tmp/events.jsonl" '"type":"scene","name":"ZeroOne1"' 300 >/dev/null ||
    fail "the match never loaded"
grep -q '"name":"GameStartYes","what":"click"' "$tmp/events.jsonl" || fail "Yes was not clicked"
echo "PASS: title to a match by pointer under Xvfb"
