#!/usr/bin/env bash
# The basic tutorial in a real window on a virtual display, played with a real X mouse and
# keyboard: a click takes each page once its tap area is ready (one page with Escape), the
# player's three darts are dragged and flicked, and the last page leads to the menu.
set -u
darts="$1"
XVFB_FIRST_DISPLAY=140 source "$(dirname "$0")/../xvfb_display.sh"
mkdir -p "$tmp/data"
ev="$tmp/events.jsonl"
# The event stream reaches its file every frame, so it can be read while the game runs.
"$darts" --scene tutorial --data-dir "$tmp/data" --events "$ev" --max-seconds 240 \
    >"$tmp/out" 2>"$tmp/err" &
pids+=($!)
wait_for_window

fail() {
    echo "FAIL: $1"
    grep -E '"type":"(touch|tutorial|ui|aim|throw|dart|button)"|"level":"error"' "$ev" | tail -25
    tail -5 "$tmp/err"
    exit 1
}
# wait_count PATTERN N TRIES: waits until N lines of the stream hold PATTERN.
wait_count() {
    for _ in $(seq "$3"); do
        [ "$(grep -c "$1" "$ev")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
ready='"type":"touch","name":"[A-Za-z]*","what":"ready"'
taken='"type":"touch","name":"[A-Za-z]*","what":"tap"'
# Takes page N: a click in the room, or the Escape key for the sixth.
take() {
    wait_count "$ready" "$1" 100 || fail "tap area $1 never became ready"
    if [ "$1" = 6 ]; then
        xdotool key --window "$wid" Escape
    else
        xdotool mousemove --window "$wid" 1100 120; sleep 0.05
        xdotool click 1
    fi
    wait_count "$taken" "$1" 50 || fail "page $1 did not take the tap"
}
for n in $(seq 15); do take "$n"; done

# The player's darts: press on the dart where the game offers it, drag a little, flick up.
# Offers are counted from the hand-over on (the demonstration dart had one of its own).
offers() { sed -n '/"what":"handover"/,$p' "$ev" | grep '"type":"aim","what":"ready"'; }
for d in 1 2 3; do
    for _ in $(seq 200); do [ "$(offers | wc -l)" -ge "$d" ] && break; sleep 0.1; done
    [ "$(offers | wc -l)" -ge "$d" ] || fail "dart $d was never offered"
    line=$(offers | sed -n "${d}p")
    x=$(echo "$line" | sed 's/.*"at":\[\([0-9.]*\),\([0-9.]*\)\].*/\1/' | awk '{printf "%d", $1}')
    y=$(echo "$line" | sed 's/.*"at":\[\([0-9.]*\),\([0-9.]*\)\].*/\2/' | awk '{printf "%d", 719 - $1}')
    xdotool mousemove --window "$wid" "$x" "$y"; sleep 0.3
    xdotool mousedown 1; sleep 0.3
    xdotool mousemove --window "$wid" "$((x + 4))" "$((y - 8))"; sleep 0.4
    # A long flick: one slow frame of a loaded machine still reads it as fast.
    xdotool mousemove --window "$wid" "$((x + 4))" "$((y - 158))"; sleep 0.3
    xdotool mouseup 1
    wait_count '"type":"dart","side":"player","rules":"Tutorial"' "$((d + 1))" 100 ||
        fail "dart $d never landed"
done

wait_count '"type":"tutorial","page":7,"what":"last"' 1 150 || fail "the last page never came"
take 16
wait_count '"what":"LoadNextScene","name":"StageSelect"' 1 50 || fail "the tutorial did not lead to the menu"
blinks=$(grep -o '"what":"blink","area":"[a-z]*"' "$ev" | sed 's/.*"area":"//; s/"//' | tr '\n' ' ')
[ "$blinks" = "single double triple bull " ] || fail "the areas blinked as: $blinks"
echo "PASS: the tutorial in a window: $(grep -c "$taken" "$ev") pages taken, 3 darts thrown, areas $blinks"
