#!/usr/bin/env bash
# A real X pointer drag and key press on a virtual display reach the game as pointer press,
# moves and release in pixels from the lower left, and as the back key.
set -u
probe="$1"
source "$(dirname "$0")/../xvfb_display.sh"
"$probe" 30 >"$tmp/events.jsonl" 2>"$tmp/err" &
probe_pid=$!
pids+=($probe_pid)
wait_for_window
sleep 0.5  # let it draw a few frames before input arrives

# Window coordinates from the top left; the game sees y from the bottom (719 - y).
xdotool mousemove --window "$wid" 100 200; sleep 0.2
xdotool mousedown 1; sleep 0.2
xdotool mousemove --window "$wid" 200 300; sleep 0.2
xdotool mousemove --window "$wid" 300 400; sleep 0.2
xdotool mouseup 1; sleep 0.2
xdotool key --window "$wid" Escape

for _ in $(seq 50); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
wait "$probe_pid"
rc=$?
fails=0
expect() {  # expect WHAT X Y: a probe line with these values
    if ! grep -q "\"type\":\"probe\",\"what\":\"$1\",\"x\":$2,\"y\":$3}" "$tmp/events.jsonl"; then
        echo "FAIL: no $1 at ($2, $3)"; fails=$((fails + 1))
    fi
}
[ "$rc" = 0 ] || { echo "FAIL: probe exited $rc"; fails=$((fails + 1)); }
expect press 100 519
expect move 200 419
expect move 300 319
expect release 300 319
grep -q '"what":"back"' "$tmp/events.jsonl" || { echo "FAIL: Escape was not the back key"; fails=$((fails + 1)); }
# Order: the press comes before the release.
order=$(grep -o '"what":"[a-z]*"' "$tmp/events.jsonl" | tr '\n' ' ')
case "$order" in
    *press*release*back*) ;;
    *) echo "FAIL: events out of order: $order"; fails=$((fails + 1)) ;;
esac
if [ $fails != 0 ]; then echo "--- events"; cat "$tmp/events.jsonl"; echo "--- stderr"; cat "$tmp/err"; exit 1; fi
echo "PASS: pointer drag and back key under Xvfb"
