#!/usr/bin/env bash
# Installs what the game needs to build, run and test on Debian, then configures and builds
# it. Safe to run again: it installs only what is missing and rebuilds only what changed.
#   scripts/setup.sh [BUILD_DIR] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libgl-dev libgles-dev libegl-dev libgl1-mesa-dri
    libfreetype-dev libfontconfig-dev fontconfig libpng-dev zlib1g-dev
    desktop-file-utils appstream dpkg-dev
    libsqlite3-dev
    fonts-noto-cjk fonttools
    clang-format xvfb xdotool
    emscripten libstb-dev vorbis-tools
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser test drives Debian's chromium from node; a node that brings its own npm is kept.
command -v chromium >/dev/null || [ -n "${CHROMIUM:-}" ] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, exactly as locked (puppeteer-core: it never downloads a browser).
if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

build="${1:-build}"
shift || true
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$jobs"
