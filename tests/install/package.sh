#!/usr/bin/env bash
# The Debian package: built by CPack with its dependencies computed from the binary, it
# installs with apt, starts from outside the source tree (headless, and in a window on a
# virtual display, from which a picture is taken), and purges leaving none of its files.
# It changes the system, so it runs only as root on a machine without the game installed.
#   package.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
[ "$(id -u)" = 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
for tool in cpack apt-get dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if dpkg-query -W -f='${Status}' darts 2>/dev/null | grep -q "install ok installed"; then
    echo "SKIP: a darts package is already installed here; not touching it"
    exit 77
fi
# shellcheck source=../xvfb_display.sh
. "$src/tests/xvfb_display.sh"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg") >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log"
    echo "FAIL: cpack failed"
    exit 1
}
deb=$(ls "$tmp"/pkg/darts_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package was made"; cat "$tmp/cpack.log"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2 libsdl2-mixer libsdl2-ttf libpng; do
    echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib"
done

purge() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq darts >"$tmp/purge.log" 2>&1; }
trap 'purge; cleanup' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
    >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; echo "FAIL: apt could not install it"; exit 1; }
files=$(dpkg -L darts)
exe=$(command -v darts)
[ "$exe" = /usr/bin/darts ] || fail "darts is not on the PATH as /usr/bin/darts ($exe)"
desktop=$(echo "$files" | grep '^/usr/share/applications/.*\.desktop$')
[ -n "$desktop" ] || fail "no launcher was installed"
grep -q '^Exec=darts$' "$desktop" || fail "the launcher does not start darts"

cd "$tmp" || exit 1
mkdir -p "$tmp/home/.local/share/darts"
# A player who has read the zero-one rules, so the match plays on to the picture's time.
printf 'darts-rule-pages 1\nstandard 1\nscoreattack 1\n' >"$tmp/home/.local/share/darts/rulepages.dat"
run() { env -u DARTS_ASSETS HOME="$tmp/home" XDG_DATA_HOME= "$@"; }
run darts --version | grep -q "^darts " || fail "the installed --version failed"
run darts --headless --fast --scene ZeroOne1 --max-seconds 3 >"$tmp/headless.out" 2>&1 ||
    { fail "the installed game failed headless"; cat "$tmp/headless.out"; }
SDL_VIDEODRIVER=x11 run darts --scene ZeroOne1 --screenshot "$tmp/shot.png" --screenshot-at 3 \
    --exit-after-screenshot --max-seconds 20 >"$tmp/err" 2>&1
rc=$?
if [ $rc = 1 ] && grep -q "no display\|no OpenGL" "$tmp/err"; then
    echo "SKIP: no GL window here"
    exit 77
fi
[ $rc = 0 ] || { fail "the installed game in a window exited $rc"; cat "$tmp/err"; }
size=$(stat -c %s "$tmp/shot.png" 2>/dev/null || echo 0)
[ "$size" -gt 50000 ] || fail "the window picture looks empty ($size bytes)"
[ -n "${DARTS_PACKAGE_SHOT:-}" ] && cp "$tmp/shot.png" "$DARTS_PACKAGE_SHOT"

purge || { cat "$tmp/purge.log"; fail "apt could not remove it"; }
left=$(echo "$files" | while read -r f; do
    [ -f "$f" ] || [ -L "$f" ] && echo "$f"
    case "$f" in /usr/share/darts | /usr/share/doc/darts) [ -d "$f" ] && echo "$f" ;; esac
done)
[ -z "$left" ] || fail "left behind after purge: $(echo "$left" | head -5)"

[ $fails = 0 ] && echo "package: ok"
exit $((fails > 0))
