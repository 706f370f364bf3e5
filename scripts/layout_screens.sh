#!/usr/bin/env bash
# Takes the layout pictures docs/screens/layout_*.png: the first zero-one match at the window
# sizes a desktop or a phone gives (a 4:3 tablet, a wide monitor, a phone held upright), and
# one window resized to 1920 x 1080 in the middle of a match. Offscreen, except the resize,
# which needs a real window on a virtual display (tests/sdl/xvfb_resize_test.sh).
#   scripts/layout_screens.sh [BUILD_DIR] [OUT_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
out="${2:-$root/docs/screens}"
darts="$build/darts"
[ -x "$darts" ] || { echo "layout_screens.sh: no game at $darts (build it first)" >&2; exit 2; }
tmp=$(mktemp -d)
mkdir -p "$out"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data"
printf 'darts-rule-pages 1\nstandard 1\nscoreattack 1\n' >"$tmp/data/rulepages.dat"
for size in 1280x720 1920x1080 1024x768 2560x1080 720x1280; do
    "$darts" --offscreen --fast --scene ZeroOne1 --data-dir "$tmp/data" --window-size "$size" \
        --screenshot "$out/layout_$size.png" --screenshot-at 5.5 \
        --exit-after-screenshot --max-seconds 30
done
DARTS_RESIZE_SHOT="$out/layout_resized_1920x1080.png" \
    bash "$root/tests/sdl/xvfb_resize_test.sh" "$darts" "$build/tests/sdl/png_pixel" "$root"
