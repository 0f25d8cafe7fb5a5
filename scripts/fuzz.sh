#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for SECONDS (default
# 60) from its seed corpus in fuzz/corpus/. New inputs found go to build/fuzz/corpus, so the
# seeds in the tree stay small; a crash leaves its input in build/fuzz/ and fails the run.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]} > 0)) || targets=(prefs data_toml city_toml weapons_toml host_messages console_lines save_reader)

"$root/scripts/setup-deps.sh" --clang >&2
if [[ ! -f "$build/build.ninja" ]]; then
  # -O1: quick to build on a small CI machine, and fast enough to fuzz.
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_C_FLAGS=-O1 \
    -DGX_SANITIZE=ON -DGX_FUZZ=ON -DGX_TESTS=OFF -DGX_BENCH=OFF -DGX_WERROR=ON >&2
fi
cmake --build "$build" -j "${GX_JOBS:-$(nproc)}" --target "${targets[@]/#/gx_fuzz_}" >&2

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
for t in "${targets[@]}"; do
  found="$build/corpus/$t"
  mkdir -p "$found"
  echo "fuzz: $t for ${seconds}s" >&2
  if ! (cd "$build" && "./fuzz/gx_fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 "$found" "$root/fuzz/corpus/$t" >"$build/$t.log" 2>&1); then
    echo "fuzz: $t FAILED; the end of its log:" >&2
    tail -40 "$build/$t.log" >&2
    failed=1
  else
    grep -E "stat::number_of_executed_units|Done" "$build/$t.log" | tail -2 >&2 || true
  fi
done
exit "$failed"
