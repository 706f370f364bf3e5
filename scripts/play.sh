#!/usr/bin/env bash
# Sets everything up, builds the game and starts it in a window.
#   scripts/play.sh [game options...]     (see: build/darts --help)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DDARTS_BUILD_TESTS=OFF -DDARTS_BUILD_BENCH=OFF
exec build/darts "$@"
