#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Extra arguments go to the game,
# e.g. scripts/play.sh --scene sample --size 540x960
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LD_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLD_BUILD_TESTS=OFF -DLD_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target lanedash
exec "$build/lanedash" "$@"
