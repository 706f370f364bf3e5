#!/usr/bin/env bash
# A real X mouse on a virtual display takes the dart, drags it and flicks it: the match sees
# the press, throws with the flick's nudge and the dart lands on the board. The next two darts
# are flicked with the button let go in the same instant as the flick, and still thrown.
set -u
probe="$1"
source "$(dirname "$0")/../xvfb_display.sh"
mkdir -p "$tmp/data"
"$probe" 45 "$tmp/data" >"$tmp/events.jsonl" 2>"$tmp/err" &
probe_pid=$!
pids+=($probe_pid)
wait_for_window

# Wait until the dart may be taken; the event says where it is on screen.
ready=$(first_line "$tmp/events.jsonl" '"type":"aim","what":"ready"' 300)
[ -n "$ready" ] || { echo "FAIL: the dart was never offered"; tail -5 "$tmp/events.jsonl"; exit 1; }
at=$(echo "$ready" | sed 's/.*"at":\[\([0-9.]*\),\([0-9.]*\)\].*/\1 \2/')
x=$(echo "$at" | awk '{printf "%d", $1}')
y=$(echo "$at" | awk '{printf "%d", 719 - $2}')  # the window counts from the top

xdotool mousemove --window "$wid" "$x" "$y"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove --window "$wid" "$((x + 6))" "$((y - 8))"; sleep 0.4
# The flick: one jump of 150 pixels up, seen within one frame; the game reads it as a speed,
# so it counts as a flick even in a frame as slow as 1/12 s on a loaded machine.
xdotool mousemove --window "$wid" "$((x + 6))" "$((y - 158))"; sleep 0.3
xdotool mouseup 1

landed=$(first_line "$tmp/events.jsonl" '"type":"dart","side":"player"' 50)

# nth_line FILE PATTERN N TRIES: like first_line, for the Nth line holding PATTERN.
nth_line() {
    local line
    for _ in $(seq "$4"); do
        line=$(grep "$2" "$1" | sed -n "$3p")
        [ -n "$line" ] && { echo "$line"; return 0; }
        sleep 0.1
    done
    return 1
}
for n in 2 3; do
    ready=$(nth_line "$tmp/events.jsonl" '"type":"aim","what":"ready"' $n 100) || break
    at=$(echo "$ready" | sed 's/.*"at":\[\([0-9.]*\),\([0-9.]*\)\].*/\1 \2/')
    x=$(echo "$at" | awk '{printf "%d", $1}')
    y=$(echo "$at" | awk '{printf "%d", 719 - $2}')
    xdotool mousemove --window "$wid" "$x" "$y"; sleep 0.3
    xdotool mousedown 1; sleep 0.3
    xdotool mousemove --window "$wid" "$x" "$((y - 8))"; sleep 0.3
    # 150 pixels up and the button up in one go.
    xdotool mousemove --window "$wid" "$x" "$((y - 158))" mouseup 1
    nth_line "$tmp/events.jsonl" '"type":"dart","side":"player"' $n 50 >/dev/null
done
fails=0
throws=$(grep -c '"type":"throw","side":"player"' "$tmp/events.jsonl")
[ "$throws" = 3 ] || { echo "FAIL: $throws of 3 flicks threw (the last two let go in the flick's instant)"; fails=$((fails + 1)); }
grep -q '"type":"aim","what":"press"' "$tmp/events.jsonl" || { echo "FAIL: no press on the dart"; fails=$((fails + 1)); }
grep -q '"type":"throw","side":"player"' "$tmp/events.jsonl" || { echo "FAIL: no throw"; fails=$((fails + 1)); }
[ -n "$landed" ] || { echo "FAIL: the dart never landed"; fails=$((fails + 1)); }
if [ $fails != 0 ]; then
    echo "--- events"; grep -E '"type":"(aim|throw|dart|log)"' "$tmp/events.jsonl" | tail -20
    echo "--- stderr"; tail -5 "$tmp/err"; exit 1
fi
echo "PASS: a real mouse drag and flick threw the dart: $(grep -m1 '"type":"throw","side":"player"' "$tmp/events.jsonl")"
echo "landed: $landed"
