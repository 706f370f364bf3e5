#!/usr/bin/env bash
# A real X pointer drag and key press on a virtual display reach the game as pointer press,
# moves and release in pixels from the lower left, and as the back key.
set -u
probe="$1"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT

# A free display number: the first without a lock file.
num=99
while [ -e "/tmp/.X$num-lock" ] || [ -e "/tmp/.X11-unix/X$num" ]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 1280x720x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$num"
for _ in $(seq 200); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { echo "SKIP: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 77; }

unset WAYLAND_DISPLAY SDL_VIDEODRIVER
"$probe" 30 >"$tmp/events.jsonl" 2>"$tmp/err" &
probe_pid=$!
pids+=($probe_pid)
wid=""
# A loaded machine can take a while to bring up a software GL window.
for _ in $(seq 400); do
    wid=$(xdotool search --name '^Darts$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
done
if [ -z "$wid" ]; then
    if grep -q "no display\|no OpenGL" "$tmp/err"; then echo "SKIP: no GL window here"; cat "$tmp/err"; exit 77; fi
    echo "FAIL: the window never appeared"; cat "$tmp/err"; exit 1
fi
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
