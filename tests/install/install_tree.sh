#!/usr/bin/env bash
# `cmake --install` into a prefix lays out the standard tree; the prefix moved elsewhere still
# runs (the game finds its assets from its own location), and a run never writes into it.
#   install_tree.sh BUILD_DIR
set -u
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

cmake --install "$build" --prefix "$tmp/first" >"$tmp/install.log" 2>&1 || {
    cat "$tmp/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
}
mv "$tmp/first" "$tmp/moved"
p="$tmp/moved"
id=$(basename "$(ls "$p"/share/applications/*.desktop)" .desktop)
for f in bin/darts share/darts/AppInfo.txt share/darts/stages.txt share/darts/Sprites \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" share/doc/darts/README.md; do
    [ -e "$p/$f" ] || fail "$f is not installed"
done
for s in 16 24 32 48 64 128 256 512; do
    icon="$p/share/icons/hicolor/${s}x$s/apps/$id.png"
    [ -s "$icon" ] || { fail "no ${s}px icon"; continue; }
    read -r -a b <<<"$(od -An -tu1 -j16 -N8 -w8 "$icon")"
    w=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
    [ "$w" = "$s" ] || fail "the ${s}px icon is $w px wide"
done
# The cut faces, when this build made them, travel with their licence.
if [ -e "$build/assets/Fonts/NotoSansJP-Regular.otf" ]; then
    for f in NotoSansJP-Regular.otf NotoSansJP-Bold.otf LICENSE-NotoSansCJK.txt; do
        [ -s "$p/share/darts/Fonts/$f" ] || fail "share/darts/Fonts/$f is not installed"
    done
fi
grep -q "^Icon=$id$" "$p/share/applications/$id.desktop" || fail "the launcher names another icon"

version=$("$p/bin/darts" --version) || fail "--version failed"
echo "$version" | grep -Eq '^darts [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version printed: $version"

# A short match from the installed copy, with no asset setting pointing back at the build.
touch "$tmp/before"
sleep 1
mkdir -p "$tmp/home"
env -u DARTS_ASSETS HOME="$tmp/home" XDG_DATA_HOME= "$p/bin/darts" --headless --fast \
    --scene ZeroOne1 --max-seconds 4 --events "$tmp/events.jsonl" >"$tmp/out" 2>&1
rc=$?
[ $rc = 0 ] || { fail "the installed game exited $rc"; cat "$tmp/out"; }
grep -q '"type":"scene"' "$tmp/events.jsonl" || fail "no scene was loaded"
if grep -i 'missing\|not found\|cannot' "$tmp/out" "$tmp/events.jsonl" | grep -iq 'asset\|sprite\|atlas\|Text/'; then
    fail "the installed game misses assets:"
    grep -i 'missing\|not found\|cannot' "$tmp/out" "$tmp/events.jsonl" | head -5
fi
changed=$(find "$p" -newer "$tmp/before" | head -5)
[ -z "$changed" ] || fail "the run wrote into the prefix: $changed"

[ $fails = 0 ] && echo "install tree: ok"
exit $((fails > 0))
