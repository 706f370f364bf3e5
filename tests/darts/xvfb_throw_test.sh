#!/usr/bin/env bash
# A real X mouse on a virtual display takes the dart, drags it and flicks it: the match sees
# the press, throws with the flick's nudge and the dart lands on the board.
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
# The flick: one jump of 45 pixels up, seen within one frame.
xdotool mousemove --window "$wid" "$((x + 6))" "$((y - 53))"; sleep 0.3
xdotool mouseup 1

landed=$(first_line "$tmp/events.jsonl" '"type":"dart","side":"player"' 50)
fails=0
grep -q '"type":"aim","what":"press"' "$tmp/events.jsonl" || { echo "FAIL: no press on the dart"; fails=$((fails + 1)); }
grep -q '"type":"throw","side":"player"' "$tmp/events.jsonl" || { echo "FAIL: no throw"; fails=$((fails + 1)); }
[ -n "$landed" ] || { echo "FAIL: the dart never landed"; fails=$((fails + 1)); }
if [ $fails != 0 ]; then
    echo "--- events"; grep -E '"type":"(aim|throw|dart|log)"' "$tmp/events.jsonl" | tail -20
    echo "--- stderr"; tail -5 "$tmp/err"; exit 1
fi
echo "PASS: a real mouse drag and flick threw the dart: $(grep -m1 '"type":"throw","side":"player"' "$tmp/events.jsonl")"
echo "landed: $landed"
