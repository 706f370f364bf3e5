#!/usr/bin/env bash
# The whole road in a real window on a virtual display, with real pointer clicks for every
# button: signed in at the title, the first zero-one stage, its rule pages, a six-dart win
# (the darts thrown by a script: a flick by pointer is the throwing tests' business), the
# result's OK, the unlock window, the back key, the stage's leaderboard with the win on it,
# and the next match from the menu.
set -u
darts="$1"
XVFB_FIRST_DISPLAY=150 source "$(dirname "$0")/../xvfb_display.sh"
printf 'throw 60_Triple\nthrow 60_Triple\nthrow 60_Triple\nthrow 60_Triple\nthrow 57_Triple\nthrow 4_double\n' \
    >"$tmp/throws.txt"
# Long frames, drawn as fast as they come: the opponent's turns between the darts take a
# minute of game time.
"$darts" --lang en --data-dir "$tmp/data" --script "$tmp/throws.txt" --events "$tmp/events.jsonl" \
    --fast --frame-time 0.05 \
    --max-seconds 300 >"$tmp/out" 2>"$tmp/err" &
game=$!
pids+=($game)
wait_for_window
fail() { fail_showing "$1" ui scene leaderboard; }
# after PATTERN [N]: waits for the Nth line holding PATTERN (default the first).
after() {
    lines_at_least "$1" "${2:-1}" 600 || fail "no line ${2:-1} with $1"
    sleep 0.4
}
after '"screen":"signIn","what":"open"';        click_at -140 -92     # OK: signed in
after '"screen":"titleTutorial","what":"open"'; click_at 60 -192      # close the first-run pages
after '"screen":"titleTutorial","what":"close"'; click_at -262 -112   # START
after 'StageSelect is in view';                  click_at -262 26     # the zero-one card
after '"screen":"zeroOneSelect","what":"open"';  click_at -350 4      # EASY
after '"screen":"gameStart","what":"open"';      click_at -150 -142   # YES
# The side's first match: four rule pages, each taken by a click once it takes taps.
for page in 1 2 3 4; do after '"type":"touch","name":"RulesTouch","what":"ready"' "$page"; click_at 0 0; done
after '"screen":"ResultWin","what":"open"';      click_at 0 -185      # OK
after '"screen":"UnlockWindow","what":"open"';   click_at 180 -185    # back to the menu
after '"type":"scene","name":"StageSelect"' 2
after '"screen":"zeroOneSelect","what":"open"' 2
xdotool key --window "$wid" Escape                              # out to the class select
after '"screen":"classSelect","what":"open"' 3;  click_at -560 274    # the leaderboard
after '"screen":"leaderboard","what":"open"'
grep -q '"type":"leaderboard","id":"darts.board.zeroone1","value":6' "$tmp/events.jsonl" ||
    fail "the six-dart win was not stored on the first stage's board"
click_at 0 -262                                                        # CLOSE
after '"screen":"leaderboard","what":"close"';   click_at -262 26     # the zero-one card
after '"screen":"zeroOneSelect","what":"open"' 3; click_at -350 4     # EASY
after '"screen":"gameStart","what":"open"' 2;    click_at -150 -142   # YES
after '"type":"scene","name":"ZeroOne1"' 2
echo "PASS: a win from the title to the leaderboard and the next match, by pointer under Xvfb"
