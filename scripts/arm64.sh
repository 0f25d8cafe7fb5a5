#!/usr/bin/env bash
# Builds the game, its tools and every test for 64-bit ARM Linux with Debian's cross compiler
# and runs the tests under qemu-user: the first half of a phone build that these machines can
# prove (docs/android.md). Installs what it needs on the first run.
#
# Usage: scripts/arm64.sh [CTEST_ARGS...]   (e.g. -R Save to run some tests only)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${GX_JOBS:-$(nproc)}"
scripts/setup-deps.sh --arm64
# Release: what a phone runs, and the quickest under emulation.
cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DGX_SANITIZE=OFF -DGX_TESTS=ON -DGX_BENCH=OFF -DGX_WERROR=ON >&2
cmake --build build/arm64 -j "$jobs"
file build/arm64/app/gravlox | grep -q "ARM aarch64" || { echo "arm64.sh: the game was not built for arm64" >&2; exit 1; }
ctest --test-dir build/arm64 --output-on-failure --no-tests=error -j "$jobs" "$@"
