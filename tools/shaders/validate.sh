#!/usr/bin/env bash
# Compiles every renderer shader, desktop and GLES 3.0, with Khronos' reference compiler.
# Usage: validate.sh GRAVLOX_SHADERS_COMMAND... (the command that writes them; under a cross
# build it comes with its emulator in front).
set -euo pipefail
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$@" "$out"
count=0
for file in "$out"/*.vert "$out"/*.frag; do
  if ! glslangValidator "$file" >"$out/log" 2>&1; then
    echo "shader $(basename "$file") does not compile:" >&2
    cat "$out/log" >&2
    exit 1
  fi
  count=$((count + 1))
done
((count > 0)) || { echo "no shaders were written" >&2; exit 1; }
echo "$count shaders compile (GLSL 3.30 core and GLSL ES 3.00)"
