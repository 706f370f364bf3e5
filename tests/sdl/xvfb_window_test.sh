#!/usr/bin/env bash
# F11 and Alt+Enter take a real X window to fullscreen and back, and a resize from the X side
# is followed: each time the screen size the game sees is the window's new size, and a press
# lands on the right pixel from the lower left.
set -u
probe="$1"
source "$(dirname "$0")/../xvfb_display.sh"
events="$tmp/events.jsonl"
"$probe" 20 640x360 >"$events" 2>"$tmp/err" &
probe_pid=$!
pids+=($probe_pid)
wait_for_window

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
# until_line PATTERN: waits up to 5 s for the last line of that kind to match PATTERN.
until_line() {
    local kind="$1" pattern="$2"
    for _ in $(seq 100); do
        grep "\"what\":\"$kind\"" "$events" | tail -1 | grep -q "$pattern" && return 0
        sleep 0.05
    done
    return 1
}
# screen_is STEP W H: the game sees W x H, and so big is the X window.
screen_is() {
    until_line screen "\"w\":$2,\"h\":$3}" ||
        fail "$1: the game does not see ${2}x$3 ($(grep '"screen"' "$events" | tail -1))"
    local size
    size=$(xdotool getwindowgeometry "$wid" | sed -n 's/ *Geometry: //p')
    [ "$size" = "${2}x$3" ] || fail "$1: the X window is $size, not ${2}x$3"
}
# press_at STEP X Y GX GY: a click at window point (X, Y) is a press at game pixel (GX, GY).
press_at() {
    xdotool mousemove --window "$wid" "$2" "$3" click 1
    until_line press "\"x\":$4,\"y\":$5}" ||
        fail "$1: no press at ($4, $5) ($(grep '"press"' "$events" | tail -1))"
}

screen_is start 640 360
xdotool key --window "$wid" F11
screen_is "F11" 1280 720
xdotool key --window "$wid" F11
screen_is "F11 again" 640 360
xdotool key --window "$wid" alt+Return
screen_is "Alt+Enter" 1280 720
press_at "fullscreen" 100 200 100 519
xdotool key --window "$wid" alt+Return
screen_is "Alt+Enter again" 640 360
xdotool windowsize "$wid" 800 500
screen_is "resized" 800 500
press_at "resized" 100 200 100 299
xdotool key --window "$wid" Escape

for _ in $(seq 50); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
wait "$probe_pid"
rc=$?
[ "$rc" = 0 ] || fail "probe exited $rc"
if [ $fails != 0 ]; then echo "--- events"; cat "$events"; echo "--- stderr"; cat "$tmp/err"; exit 1; fi
echo "PASS: fullscreen toggles and a resize under Xvfb"
