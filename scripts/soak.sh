#!/usr/bin/env bash
# The long playtest: the bot plays MINUTES (default 120) of game time in an optimised build
# and reports memory at the start and end, crashes, stuck states and non-finite positions.
# Usage: scripts/soak.sh [MINUTES] [SEED]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
minutes="${1:-120}"
seed="${2:-11}"

"$root/scripts/setup-deps.sh" >&2
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGX_SANITIZE=OFF -DGX_TESTS=OFF \
    -DGX_BENCH=OFF >&2
fi
cmake --build "$build" --target gravlox >&2
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# 30 frames a second: the rules run on the same 0.02 s physics step at any frame rate.
exec "$build/app/gravlox" --headless --bot "$minutes" --seed "$seed" --frame-time 0.0333 --data-dir "$data"
