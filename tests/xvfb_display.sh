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

# A free display number: the first from the given one without a lock file.
num="${XVFB_FIRST_DISPLAY:-99}"
while [ -e "/tmp/.X$num-lock" ] || [ -e "/tmp/.X11-unix/X$num" ]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 1280x720x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$num"
for _ in $(seq 200); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || {
    echo "SKIP: Xvfb did not start"
    cat "$tmp/xvfb.log"
    exit 77
}
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
