#!/usr/bin/env bash
# Several games started at once on one data folder, all killed at random moments while they
# save: one holds the folder, the others refuse with one line, and at every look each save file
# is either not there yet or whole. A last run plays a match on what the kills left.
#   save_soak_test.sh DARTS TRIALS
set -u
darts="$1"
trials="${2:-30}"
tmp=$(mktemp -d)
pids=()
watcher=""
trap 'for p in "${pids[@]}" $watcher; do kill -9 "$p" 2>/dev/null; done; rm -rf "$tmp"' EXIT
data="$tmp/data"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Each pause and resume of the app saves all three files: a few hundred saves a second.
{
    echo "wait 0.05"
    for _ in $(seq 300); do echo app-pause; echo app-resume; done
    echo quit
} >"$tmp/saves.txt"

# whole NAME SIZE HEADER: the file is missing (never saved yet) or has its size and first bytes.
whole() {
    local f="$data/$1"
    [ -e "$f" ] || { [ "$seen" = 0 ] && return 0; fail "trial $trial: $1 is gone"; return; }
    local size
    size=$(stat -c %s "$f")
    [ "$size" = "$2" ] || { fail "trial $trial: $1 is $size bytes, not $2"; return; }
    local head
    head=$(od -An -tx1 -N"${#3}" "$f" | tr -d ' \n' | head -c $((${#3})))
    [ "$head" = "$3" ] || fail "trial $trial: $1 begins $head, not $3"
}

# The version double, and for stage.dat the entry count 6 after it.
sys_head=0000000000000000
player_head=9a9999999999b93f
stage_head=000000000000000006000000
seen=0
instances=4
for trial in $(seq "$trials"); do
    pids=()
    for i in $(seq $instances); do
        "$darts" --headless --fast --script "$tmp/saves.txt" --data-dir "$data" \
            --max-seconds 30 >/dev/null 2>"$tmp/err$i" &
        pids+=($!)
    done
    # While they run, every look at the folder finds each file whole or not there yet.
    (
        while :; do
            stat -c '%n %s' "$data/system.dat" "$data/player.dat" "$data/stage.dat" 2>/dev/null |
                grep -Ev '/system.dat 17$|/player.dat 21$|/stage.dat 120$'
        done
    ) >"$tmp/torn" &
    watcher=$!
    # Kills anywhere from before the first save to the last ones, one game at a time.
    for p in "${pids[@]}"; do
        sleep "0.$(printf '%03d' $((RANDOM % 300)))"
        kill -9 "$p" 2>/dev/null
    done
    for i in $(seq $instances); do
        wait "${pids[$((i - 1))]}" 2>/dev/null
        rc=$?
        case $rc in
            0 | 137)
                # With the folder to itself, no write of the holder may fail.
                if grep -q "could not be written\|was written to" "$tmp/err$i"; then
                    fail "trial $trial: instance $i logged a failed save:"; head -3 "$tmp/err$i"
                fi
                ;;
            1)
                if [ "$(wc -l <"$tmp/err$i")" != 1 ] || ! grep -q "\"$data\".*--data-dir" "$tmp/err$i"; then
                    fail "trial $trial: a refusal that is not one line naming the folder and --data-dir:"
                    cat "$tmp/err$i"
                fi
                ;;
            *) fail "trial $trial: instance $i exited $rc"; cat "$tmp/err$i" ;;
        esac
    done
    pids=()
    kill "$watcher"
    wait "$watcher" 2>/dev/null
    watcher=""
    if [ -s "$tmp/torn" ]; then fail "trial $trial: a save file was seen torn:"; sort -u "$tmp/torn" | head -3; fi
    [ -e "$data/stage.dat" ] && seen=1
    whole system.dat 17 "$sys_head"
    whole player.dat 21 "$player_head"
    whole stage.dat 120 "$stage_head"
done 2>/dev/null  # the shell's own notes of the kills; the findings go to standard output

# The folder as the kills left it, with a player.dat of a long career (the play count at its
# top): a whole match reads every file without an error, clears what unfinished writes left
# behind, and the count stays at its top through the match's end and the next save (it once
# wrapped round to a negative number, and the sanitizers stopped the game there).
printf '\x9a\x99\x99\x99\x99\x99\xb9\x3f\x01\xff\xff\xff\x7f\x00\x00\x00\x00\x00\x00\x00\x00' \
    >"$data/player.dat"
{ grep -v '^quit' "$(dirname "$0")/zero_one_win.txt"; echo app-pause; echo quit; } >"$tmp/career.txt"
"$darts" --headless --fast --seed 3 --scene ZeroOne1 --script "$tmp/career.txt" --data-dir "$data" \
    --max-seconds 300 --events "$tmp/load.jsonl" 2>"$tmp/err"
rc=$?
[ $rc = 0 ] || { fail "the clean run exited $rc"; cat "$tmp/err"; }
if grep '"type":"log"' "$tmp/load.jsonl" | grep -q '"level":"error"'; then
    fail "the clean run logged errors:"; grep '"level":"error"' "$tmp/load.jsonl"
fi
grep -q '"what":"playCount","playCount":2147483647' "$tmp/load.jsonl" ||
    fail "the match end counted $(grep -o '"playCount":-*[0-9]*' "$tmp/load.jsonl" | head -1)"
count=$(od -An -tx1 -j9 -N4 "$data/player.dat" | tr -d ' \n')
[ "$count" = ffffff7f ] || fail "player.dat holds the play count bytes $count after the match"
left=$(find "$data" -name '*.tmp' | wc -l)
[ "$left" = 0 ] || fail "$left temporary files are still in the folder"
[ $fails = 0 ] || exit 1
echo "PASS: $trials trials of $instances games killed at random on one folder; every save whole"
