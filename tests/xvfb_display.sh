# Sourced by the window tests: starts a virtual X display of its own (skipping the test with
# exit code 77 when the tools are missing or it won't start) and offers wait_for_window.
# Sets tmp (a scratch folder) and pids (processes killed on exit); the caller adds to pids.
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

# The server picks a free display itself and names it once it takes clients (-displayfd): a
# guessed number could be taken by another server between the guess and the start. -noreset:
# by default the server resets each time its last client leaves (every xdotool call below
# does), and a client whose handshake meets a reset is dropped; SDL then quietly drew
# offscreen and the window never came.
Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 -nolisten tcp 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
pids+=($xvfb_pid)
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
num=$(head -1 "$tmp/display" 2>/dev/null)
if [ -z "$num" ] || ! DISPLAY=":$num" xdotool getmouselocation >/dev/null 2>&1; then
    echo "SKIP: Xvfb did not start"
    cat "$tmp/xvfb.log"
    exit 77
fi
export DISPLAY=":$num"
# X only: should it fail, the game says so instead of falling back to a driver nobody sees.
export SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

# first_line FILE PATTERN TRIES: prints the first line of FILE holding PATTERN, waiting up to
# TRIES tenths of a second for one; fails, printing nothing, when none comes.
first_line() {
    local line
    for _ in $(seq "$3"); do
        line=$(grep -m1 "$2" "$1") && { echo "$line"; return 0; }
        sleep 0.1
    done
    return 1
}

# wait_for_window: sets wid to the game's window once it is up; exits 77 when the game said it
# has no GL here, 1 when the window never came. The game's stderr is in $tmp/err; a game that
# has already ended (its pid in probe_pid) is not waited for.
wait_for_window() {
    wid=""
    # A loaded machine can take a while to bring up a software GL window.
    for _ in $(seq 400); do
        wid=$(xdotool search --name '^Darts' 2>/dev/null | head -1)
        [ -n "$wid" ] && return 0
        [ -n "${probe_pid:-}" ] && ! kill -0 "$probe_pid" 2>/dev/null && break
        sleep 0.1
    done
    # Only a missing GL is this machine's lack; the display is our own and must answer.
    if grep -q "no OpenGL" "$tmp/err"; then
        echo "SKIP: no GL window here"
        cat "$tmp/err"
        exit 77
    fi
    echo "FAIL: the window never appeared on $DISPLAY"
    cat "$tmp/err"
    # What the display does hold, for the next person to look at this.
    xdotool search --name '.' getwindowname %@ 2>&1 | head -5
    ps -o pid,stat,etime,args -p "$(jobs -p | tr '\n' ',' | sed 's/,$//')" 2>/dev/null
    exit 1
}

# The game's window is 1280 x 720 here; the walks name points as the design does, from the
# screen's centre with y up.
# point_at X Y: the pointer to design X, Y. click_at X Y: and a left click there.
point_at() { xdotool mousemove --window "$wid" $((640 + $1)) $((360 - $2)); }
click_at() {
    point_at "$1" "$2"
    sleep 0.1
    xdotool click 1
}

# lines_at_least PATTERN N TRIES: waits up to TRIES tenths of a second until N lines of the
# event stream ($tmp/events.jsonl) hold PATTERN.
lines_at_least() {
    for _ in $(seq "$3"); do
        [ "$(grep -c -- "$1" "$tmp/events.jsonl")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# fail_showing MESSAGE TYPE...: the test fails; the event lines of those types and the end of
# the game's stderr go with it.
fail_showing() {
    local message="$1" pattern="" t
    shift
    for t in "$@"; do pattern="$pattern${pattern:+\\|}\"type\":\"$t\""; done
    echo "FAIL: $message"
    echo "--- $* events"; grep -- "$pattern" "$tmp/events.jsonl" | tail -40
    echo "--- stderr"; grep -v ALSA "$tmp/err" | tail -5
    exit 1
}
