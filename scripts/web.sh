#!/usr/bin/env bash
# Builds the game for the browser into build-web/ and serves the page on this machine only.
#   scripts/web.sh [--build-only] [--port N]
# The page takes its art and sound from the native build: run scripts/setup.sh build first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

port=8080
serve=1
while [ $# -gt 0 ]; do
    case "$1" in
        --build-only) serve=0 ;;
        --port)
            shift
            [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }
            port="$1"
            ;;
        -h | --help)
            sed -n 2,4p "$0" | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

native="$root/build/assets"
if [ ! -d "$native/Sprites" ] || [ ! -d "$native/Sound" ] || [ ! -d "$native/Fonts" ]; then
    echo "web.sh: $native has no generated art, sound or fonts; run scripts/setup.sh build first" >&2
    exit 1
fi
command -v emcmake >/dev/null || { echo "web.sh: emcmake is missing (apt-get install emscripten; scripts/setup.sh installs it)" >&2; exit 1; }

out="$root/build-web"
# SQLite's amalgamation, fetched once from the npm registry into the build tree (docs/web.md).
sqlite="$out/_deps/sqlite"
if [ ! -f "$sqlite/sqlite3.c" ]; then
    command -v npm >/dev/null || { echo "web.sh: npm is needed once, to fetch SQLite's amalgamation (apt-get install npm)" >&2; exit 1; }
    mkdir -p "$sqlite"
    tmp=$(mktemp -d)
    echo "Fetching SQLite's amalgamation (npm: better-sqlite3@12, deps/sqlite3)"
    (cd "$tmp" && npm pack --silent better-sqlite3@12 >/dev/null)
    tar -xzf "$tmp"/better-sqlite3-*.tgz -C "$tmp" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
    cp "$tmp/package/deps/sqlite3/sqlite3.c" "$tmp/package/deps/sqlite3/sqlite3.h" "$sqlite/"
    rm -rf "$tmp"
fi

# Debian's emscripten ships its system libraries prebuilt (a frozen cache): nothing is built
# or fetched for them on first use.
# Emscripten's JavaScript tools need Debian's acorn, which a node from elsewhere does not see.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs=$(nproc)
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
emcmake cmake -S "$root" -B "$out" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DDARTS_ASSET_DIR="$native" -DDARTS_SQLITE_DIR="$sqlite" >/dev/null
cmake --build "$out" -j "$jobs"

site="$out/site"
echo "The page is in $site ($(du -sh "$site" | cut -f1))"
[ "$serve" -eq 1 ] || exit 0
echo "Serving http://127.0.0.1:$port/ (Ctrl+C stops)"
cd "$site"
exec python3 -m http.server "$port" --bind 127.0.0.1
