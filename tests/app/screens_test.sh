#!/usr/bin/env bash
# The script that takes the match pictures still plays: its ton 80 run, on a virtual display,
# writes a real picture, and the award in it was started by the player's third treble 20.
# A long frame time keeps the check quick; the darts land the same.
set -u
screens="$1"
build="$2"
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bash "$screens" "$build" -o "$tmp" -e "$tmp" -f 0.1 hud_ton80 >"$tmp/out" 2>"$tmp/err"
rc=$?
if [ $rc = 77 ]; then echo "SKIP: no GL window on a virtual display"; cat "$tmp/err"; exit 77; fi
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
[ $rc = 0 ] || { fail "screens.sh exited $rc"; cat "$tmp/err"; }

png="$tmp/hud_ton80.png"
if [ -s "$png" ]; then
    # The signature, then the width and height of the header chunk, big-endian.
    read -r -a b <<<"$(od -An -tu1 -N24 -w24 "$png")"
    [ "${b[1]} ${b[2]} ${b[3]}" = "80 78 71" ] || fail "hud_ton80.png is not a PNG"
    w=$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))
    h=$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))
    [ "$w x $h" = "1280 x 720" ] || fail "hud_ton80.png is $w x $h, not 1280 x 720"
    # A frame of one colour packs into a few kilobytes; the room, HUD and award do not.
    size=$(stat -c %s "$png")
    [ "$size" -gt 50000 ] || fail "hud_ton80.png looks empty ($size bytes)"
else
    fail "no picture was written"
fi

events="$tmp/hud_ton80.jsonl"
[ -s "$events" ] || fail "no event stream was kept"
# Up to the frame of the award: three player darts, all in the treble 20, the third on the
# award's own frame, and no other dart.
verdict=$(awk '
    match($0, /"frame":[0-9]+/) { f = substr($0, RSTART + 8, RLENGTH - 8) + 0 }
    /"type":"effect","name":"StartTon80Animation"/ && !ton { ton = f }
    /"type":"dart"/ && !ton { lines[++n] = $0; frames[n] = f }
    /"type":"dart"/ && ton && f == ton { lines[++n] = $0; frames[n] = f }
    END {
        if (!ton) { print "no StartTon80Animation"; exit }
        if (n != 3) { print n " darts up to the award, not 3"; exit }
        for (i = 1; i <= 3; i++)
            if (lines[i] !~ /"side":"player"/ || lines[i] !~ /"tag":"TripleScore20"/) {
                print "dart " i " was not a player treble 20: " lines[i]; exit
            }
        if (frames[3] != ton) { print "the award did not come with the third dart"; exit }
        print "ok"
    }' "$events" 2>/dev/null)
[ "$verdict" = ok ] || fail "${verdict:-the event stream could not be read}"
grep -q '"type":"screenshot".*hud_ton80.png' "$events" || fail "no screenshot event"

if [ $fails != 0 ]; then
    echo "--- screens.sh"; cat "$tmp/out" "$tmp/err"
    exit 1
fi
echo "PASS: the ton 80 picture was taken from a played turn"
