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
    timeout 30 "$darts" "$@" >"$tmp/out" 2>"$tmp/err"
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

# Bad input at the door: each gets its exit code and one line that says what is wrong.
says() {  # says NAME TEXT: the last run's stderr holds TEXT
    if grep -qF -- "$2" "$tmp/err"; then passes=$((passes + 1)); else
        echo "FAIL $1: stderr lacks \"$2\":"; sed 's/^/  /' "$tmp/err" | head -3; fails=$((fails + 1)); fi
}
printf '\xef\xbb\xbfwait 0.1\nquit\n' >"$tmp/bom.txt"
printf 'wait 0.1\nwa\000it 1\n' >"$tmp/nul.txt"
printf 'move 640 1e300\n' >"$tmp/huge.txt"
printf 'wait 0.1\nflick nan nan\n' >"$tmp/nan.txt"
head -c 4194305 /dev/zero | tr '\0' '#' >"$tmp/big.txt"
mkdir -p "$tmp/dir"
# NAME|EXIT|TEXT ON STDERR (empty: no check)|ARGUMENTS (split on spaces)
while IFS='|' read -r name rc text args; do
    [ -z "$name" ] && continue
    # shellcheck disable=SC2086
    check "$name" "$rc" --headless --fast --data-dir "$tmp/door" $args
    [ "$rc" = 2 ] && one_line_error "$name"
    [ -n "$text" ] && says "$name" "$text"
done <<CASES
seed-plus|2|not "+5"|--seed +5
seed-too-big|2|18446744073709551615|--seed 18446744073709551616
seed-hex|2|digits only|--seed 0x10
seed-largest|0||--seed 18446744073709551615 --max-seconds 0
frame-time-tiny|2|from 0.001 to 1|--frame-time 1e-300 --max-seconds 1
frame-time-long|2|from 0.001 to 1|--frame-time 1.5
frame-time-least|0||--frame-time 0.001 --max-seconds 0.05
script-folder|2|not a regular file|--script $tmp/dir
script-device|2|not a regular file|--script /dev/zero
script-proc-mem|2|cannot read script file /proc/self/mem|--script /proc/self/mem
script-too-big|2|larger than 4 MB|--script $tmp/big.txt
script-bom|0||--script $tmp/bom.txt
script-nul|2|:2: unknown command "wa\x00it"|--script $tmp/nul.txt
script-huge-number|2|:1: move needs X and Y|--script $tmp/huge.txt
script-nan-flick|2|:2: flick takes two finite numbers|--script $tmp/nan.txt
events-full|1|could not be written: No space left on device|--max-seconds 0.2 --events /dev/full
assets-missing|2|--assets DIR|--assets $tmp/no-assets --scene ZeroOne1
CASES
check seed-space 2 --headless --seed " -1"; one_line_error seed-space; says seed-space 'digits only'
check scene-escape 2 --headless --scene "$(printf 'Zero\033One')"; says scene-escape 'Zero\x1bOne'
# A folder without the stage table: the log says what is missing, the last line where from.
check assets-empty 2 --headless --assets "$tmp/dir" --scene ZeroOne1
says assets-empty "read from the assets folder \"$tmp/dir\""
DARTS_ASSETS="$tmp/elsewhere" check assets-env 2 --headless
says assets-env "the assets folder \"$tmp/elsewhere\" (from DARTS_ASSETS)"

# A script waits in real time while the game is paused, and its throw waits for the match.
rules='wait-event touch what=ready\ntap RulesTouch\n'
printf "$rules$rules$rules$rules"'wait-event aim what=ready\ntap PauseButton\nwait 1\ntap Resume\nthrow 50\nwait-event dart side=player\nquit\n' \
    >"$tmp/pause.txt"
check paused-wait 0 --headless --fast --scene ZeroOne1 --script "$tmp/pause.txt" --max-seconds 60 \
    --data-dir "$tmp/pause"
if grep -q StageFlowBase "$tmp/err"; then
    echo "FAIL paused-wait: a false missing-controller line"; fails=$((fails + 1))
else passes=$((passes + 1)); fi

# A screen resized between darts (as a window resized by hand): the player's next darts are
# thrown and land where they were aimed.
printf "$rules$rules$rules$rules"'throw 60_Triple\nwait-event dart side=player\nresize 1920 1080\nthrow 60_Triple\nwait-event dart side=player\nresize 1024 768\nthrow 20_in\nwait-event dart side=player\nquit\n' \
    >"$tmp/resize.txt"
check resize-throw 0 --headless --fast --scene ZeroOne1 --script "$tmp/resize.txt" --max-seconds 90 \
    --data-dir "$tmp/resize" --events "$tmp/resize.jsonl"
landed=$(grep '"type":"dart","side":"player"' "$tmp/resize.jsonl" | grep -o '"tag":"[A-Za-z0-9]*"' | tr '\n' ' ')
if [ "$landed" != '"tag":"TripleScore20" "tag":"TripleScore20" "tag":"Score20" ' ]; then
    echo "FAIL resize-throw: the darts landed on $landed"; fails=$((fails + 1))
else passes=$((passes + 1)); fi

# Generated command lines run for real: every run ends, with a known exit code and messages
# that show every byte. (The parser itself meets hundreds more in app_tests.)
RANDOM=2027
printf 'wait 0.1\nmove 1e30 -1e30\ndown 640 360\nup\nquit\n' >"$tmp/g0.txt"
printf 'touch-down 0 nan 1\n' >"$tmp/g1.txt"
printf '\033[31mwait 1\n' >"$tmp/g2.txt"
pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }
for n in $(seq 24); do
    gen=(--headless --fast --data-dir "$tmp/gen" --max-seconds 0.3)
    [ $((RANDOM % 2)) = 0 ] && gen+=(--seed "$(pick 0 7 ' 3' +1 -2 18446744073709551615 1e3 '' $'\x01')")
    [ $((RANDOM % 2)) = 0 ] && gen+=(--frame-time "$(pick 0.001 0.5 1 1e-300 0 nan inf 2 0.02)")
    [ $((RANDOM % 3)) = 0 ] && gen+=(--script "$(pick "$tmp/g0.txt" "$tmp/g1.txt" "$tmp/g2.txt" /dev/null "$tmp/dir")")
    [ $((RANDOM % 3)) = 0 ] && gen+=(--events "$(pick /dev/null /dev/full "$tmp/gen.jsonl" "$tmp/dir")")
    [ $((RANDOM % 4)) = 0 ] && gen+=(--scene "$(pick ZeroOne1 BlackJack1_21 Nowhere $'Zero\x07')")
    [ $((RANDOM % 5)) = 0 ] && gen+=(--lang "$(pick ja en xx)")
    timeout 20 "$darts" "${gen[@]}" >/dev/null 2>"$tmp/err"
    rc=$?
    case $rc in
        0 | 1 | 2 | 3) passes=$((passes + 1)) ;;
        *) echo "FAIL generated run $n: exit $rc for: ${gen[*]}"; fails=$((fails + 1)) ;;
    esac
    if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$tmp/err"; then
        echo "FAIL generated run $n: a raw control byte on stderr for: ${gen[*]}"; fails=$((fails + 1))
    fi
done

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

# The menus from the title to a match, and the two volumes the walk set, saved in percent.
check menu-walk 0 --headless --fast --script "$here/menu_walk.txt" --max-seconds 60 \
    --data-dir "$tmp/walk" --events "$tmp/walk.jsonl"
if [ "$(od -An -tu4 -j8 -N8 "$tmp/walk/system.dat" | tr -s ' ')" = " 75 25" ]; then
    passes=$((passes + 1))
else
    echo "FAIL menu-walk: system.dat holds $(od -An -tu4 -j8 -N8 "$tmp/walk/system.dat"), wanted 75 25"
    fails=$((fails + 1))
fi
for want in '"screen":"blackJackSelect","what":"open"' '"screen":"zeroOneSelect","what":"open"' \
    '"screen":"options","what":"close"' '"screen":"signOut","what":"close"'; do
    if grep -q "$want" "$tmp/walk.jsonl"; then passes=$((passes + 1)); else
        echo "FAIL menu-walk: no line with $want"; fails=$((fails + 1)); fi
done

# Each of the nine stages from the title, through its card, page and slate and Yes.
for row in "ZeroOne1 ZeroOneCard - ZeroOneStage0" "ZeroOne2 ZeroOneCard - ZeroOneStage1" \
    "ZeroOne3 ZeroOneCard - ZeroOneStage2" "BlackJack1_21 BlackJackCard - BlackJackStage0" \
    "BlackJack2_21 BlackJackCard - BlackJackStage1" "BlackJack3_21 BlackJackCard - BlackJackStage2" \
    "BlackJack4_51 BlackJackCard BlackJackNextPage BlackJackStage0" \
    "BlackJack5_51 BlackJackCard BlackJackNextPage BlackJackStage1" \
    "BlackJack6_51 BlackJackCard BlackJackNextPage BlackJackStage2"; do
    read -r scene card page slate <<<"$row"
    {
        printf 'tap LoginOK\ntap TutorialClose\n'
        printf 'tap GameStartButton\nwait-scene StageSelect\ntap %s\n' "$card"
        [ "$page" = - ] || printf 'tap %s\n' "$page"
        printf 'tap %s\ntap GameStartYes\nwait-scene %s\nwait-event fade what=in phase=end\nquit\n' \
            "$slate" "$scene"
    } >"$tmp/stage.txt"
    check "stage-$scene" 0 --headless --fast --script "$tmp/stage.txt" --max-seconds 40 \
        --data-dir "$tmp/stage-$scene"
done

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

# The won match is in the statistics: printed as text and as JSON, and the file is unchanged.
sum_before=$(md5sum <"$tmp/match/social.db")
check stats 0 --stats --data-dir "$tmp/match"
for want in 'three-dart average 150.5, first nine 150.5' 'best finish 121' 'Charlie: 1 played, 1 won'; do
    if grep -q "$want" "$tmp/out"; then passes=$((passes + 1)); else
        echo "FAIL --stats: no line with $want"; cat "$tmp/out"; fails=$((fails + 1)); fi
done
check stats-json 0 --stats-json --data-dir "$tmp/match"
if [ "$(wc -l <"$tmp/out")" = 1 ] && grep -q '"average":150.50' "$tmp/out"; then
    passes=$((passes + 1))
else
    echo "FAIL --stats-json: wanted one JSON line with the average"; cat "$tmp/out"; fails=$((fails + 1))
fi
check stats-empty 0 --stats --data-dir "$tmp/nothing-here"
grep -q 'no matches recorded yet' "$tmp/out" || { echo "FAIL --stats on no file"; fails=$((fails + 1)); }
[ "$(md5sum <"$tmp/match/social.db")" = "$sum_before" ] || { echo "FAIL --stats changed social.db"; fails=$((fails + 1)); }

echo "$passes passed, $fails failed"
[ $fails = 0 ]
