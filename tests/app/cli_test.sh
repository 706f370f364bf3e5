#!/usr/bin/env bash
# The command line's contract: exit codes, one-line errors, and that a seeded, scripted run
# writes the same event stream byte for byte every time.
set -u
darts="$1"
here="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
passes=0

check() {  # check NAME EXPECTED_RC ARGS...
    local name="$1" want="$2"
    shift 2
    "$darts" "$@" >"$tmp/out" 2>"$tmp/err"
    local rc=$?
    if [ "$rc" != "$want" ]; then
        echo "FAIL $name: exit $rc, wanted $want"; sed 's/^/  /' "$tmp/err" | head -5
        fails=$((fails + 1))
    else
        passes=$((passes + 1))
    fi
}
one_line_error() {  # the last run printed exactly one line on stderr
    local name="$1"
    if [ "$(wc -l <"$tmp/err")" != 1 ]; then
        echo "FAIL $name: wanted one error line, got:"; cat "$tmp/err"; fails=$((fails + 1))
    else
        passes=$((passes + 1))
    fi
}

check help 0 --help
check version 0 --version
check bad-option 2 --no-such-option; one_line_error bad-option
check bad-seed 2 --headless --seed minus; one_line_error bad-seed
check unknown-scene 2 --headless --scene Nowhere; one_line_error unknown-scene
check missing-script 2 --headless --script "$tmp/none.txt"; one_line_error missing-script
printf 'wait 0.1\nbogus 1\n' >"$tmp/bad.txt"
check bad-script 2 --headless --script "$tmp/bad.txt"; one_line_error bad-script
grep -q ':2:' "$tmp/err" || { echo "FAIL bad-script: no line number"; fails=$((fails + 1)); }
printf 'wait-event never-happens\n' >"$tmp/never.txt"
check unsatisfied-wait 3 --headless --fast --script "$tmp/never.txt" --max-seconds 1 \
    --data-dir "$tmp/data"
# No HOME and no XDG_DATA_HOME: no folder is guessed for the saves; the run names --data-dir.
HOME= XDG_DATA_HOME= check no-data-folder 1 --headless --fast --max-seconds 1
one_line_error no-data-folder
grep -q -- '--data-dir' "$tmp/err" || { echo "FAIL no-data-folder: --data-dir not named"; fails=$((fails + 1)); }

for run in 1 2; do
    "$darts" --headless --fast --seed 42 --scene EngineDemo --script "$here/demo_script.txt" \
        --data-dir "$tmp/data$run" --max-seconds 20 --events "$tmp/events$run.jsonl" 2>"$tmp/err"
    rc=$?
    if [ $rc != 0 ]; then echo "FAIL demo run $run: exit $rc"; cat "$tmp/err"; fails=$((fails + 1)); fi
done
if cmp -s "$tmp/events1.jsonl" "$tmp/events2.jsonl" && [ -s "$tmp/events1.jsonl" ]; then
    passes=$((passes + 1))
else
    echo "FAIL determinism: two seeded runs differ (or are empty)"; fails=$((fails + 1))
fi
for want in '"type":"scene","name":"EngineDemo"' '"what":"ring"' '"what":"done"' '"what":"landed","tag":"Wall"' '"what":"rung"' \
    '"type":"pause","paused":true'; do
    if grep -q "$want" "$tmp/events1.jsonl"; then passes=$((passes + 1)); else
        echo "FAIL demo events: no line with $want"; fails=$((fails + 1)); fi
done

check start-to-match 0 --headless --fast --script "$here/start_to_match.txt" --max-seconds 20 \
    --data-dir "$tmp/start"

# A whole zero-one match through the real input path, from the fade-in to the hand-over.
"$darts" --headless --fast --seed 3 --scene ZeroOne1 --script "$here/zero_one_win.txt" \
    --data-dir "$tmp/match" --max-seconds 300 --events "$tmp/match.jsonl" 2>"$tmp/err"
rc=$?
if [ $rc != 0 ]; then echo "FAIL zero-one match: exit $rc"; cat "$tmp/err"; fails=$((fails + 1)); fi
for want in '"type":"result","battleResult":"Win","rules":"ZeroOne","player":0' \
    '"type":"handover","to":"ResultWin"' '"side":"player","rules":"ZeroOne","tag":"DoubleScore02"'; do
    if grep -q "$want" "$tmp/match.jsonl"; then passes=$((passes + 1)); else
        echo "FAIL zero-one match: no line with $want"; fails=$((fails + 1)); fi
done
if [ "$(grep -c '"type":"dart","side":"player"' "$tmp/match.jsonl")" = 6 ]; then
    passes=$((passes + 1))
else
    echo "FAIL zero-one match: wanted 6 player darts"; fails=$((fails + 1))
fi

echo "$passes passed, $fails failed"
[ $fails = 0 ]
