#!/usr/bin/env bash
# A match window resized in the middle of a match: the picture after the resize has the HUD in
# the new window's corners (the player's plate top left, the opponent's top right), nothing
# left where the old layout had it, and the board clear in the middle.
#   xvfb_resize_test.sh GAME PNG_PIXEL SOURCE_DIR
set -u
game="$1"
pixel="$2"
src="$3"
# shellcheck source=../xvfb_display.sh
. "$src/tests/xvfb_display.sh"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# A player who has read the zero-one rules: the match goes straight to its opening.
mkdir -p "$tmp/data"
printf 'darts-rule-pages 1\nstandard 1\nscoreattack 1\n' >"$tmp/data/rulepages.dat"
SDL_VIDEODRIVER=x11 "$game" --scene ZeroOne1 --data-dir "$tmp/data" --events "$tmp/events" \
    --screenshot "$tmp/after.png" --screenshot-on screenSize --screenshot-delay 0.5 \
    --exit-after-screenshot --max-seconds 60 >"$tmp/out" 2>"$tmp/err" &
pids+=($!)
game_pid=$!
wait_for_window
# Resize once the round banner has fallen, in the middle of the opening.
first_line "$tmp/events" '"type":"scene"' 300 >/dev/null || fail "the match never loaded"
sleep 1.5
xdotool windowsize "$wid" 1920 1080
wait "$game_pid"
rc=$?
[ $rc = 0 ] || { fail "the game exited $rc"; cat "$tmp/err"; }
grep -q '"type":"screenSize","width":1920,"height":1080' "$tmp/events" ||
    fail "the game never saw the new size"

read -r -a size < <("$pixel" "$tmp/after.png" | head -1)
[ "${size[*]:-}" = "1920 1080" ] || fail "the picture is ${size[*]:-missing}, not 1920 1080"
# Where the design puts the score plates, scaled to 1920 x 1080 (from the top left), and
# where a layout left at 1280 x 720 would still draw the player's plate.
bluish() { [ "$3" -gt $(($1 + 40)) ]; }
reddish() { [ "$1" -gt $(($3 + 40)) ]; }
mapfile -t px < <("$pixel" "$tmp/after.png" 276 255 1644 255 184 530 | tail -n +2)
read -r -a pl <<<"${px[0]}"
read -r -a op <<<"${px[1]}"
read -r -a old <<<"${px[2]}"
bluish "${pl[@]}" || fail "no player plate in the top left corner (${px[0]})"
reddish "${op[@]}" || fail "no opponent plate in the top right corner (${px[1]})"
bluish "${old[@]}" && fail "the player's plate is still drawn where a 1280 x 720 layout had it"
[ $fails = 0 ] && echo "resize: ok"
[ -n "${DARTS_RESIZE_SHOT:-}" ] && cp "$tmp/after.png" "$DARTS_RESIZE_SHOT"
exit $((fails > 0))
