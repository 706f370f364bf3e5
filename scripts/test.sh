#!/usr/bin/env bash
# Sets everything up, builds the game and runs every test: the normal build, a build with the
# address and undefined-behaviour sanitizers, and the source format check.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
jobs=$(nproc)

echo "== build"
scripts/setup.sh build
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 -LE window
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 -L window

echo "== browser build and tests"
scripts/web.sh --build-only
# The test prints the page's console and its last events when it fails.
node tests/web/match_test.mjs --site build-web/site ||
    { echo "FAIL: the browser test (tests/web/match_test.mjs) failed; see above"; exit 1; }

echo "== sanitizer build and tests"
# The generators' output is data, already checked in the first build: reuse it.
# -O1 keeps the sanitized whole-match scenarios within CI's time; -g1 keeps line numbers.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" \
    -DDARTS_SANITIZE=ON \
    -DDARTS_BUILD_BENCH=OFF -DDARTS_BUILD_TOOLS=OFF -DDARTS_ASSET_DIR="$PWD/build/assets" >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600 -LE window
# The window tests load system graphics, font and sound libraries that leak on their own (some
# from modules unloaded before the leak check can name them): memory errors only.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600 -L window

echo "== format check"
files=$(git ls-files '*.cpp' '*.h' | grep -v '^third_party/' || true)
if [ -n "$files" ]; then
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $files
fi

echo "== all tests passed in $(( $(date +%s) - start )) s"
