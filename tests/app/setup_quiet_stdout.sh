#!/usr/bin/env bash
# Standard output of ./play belongs to the game: the package manager's chatter during set-up
# and the build's go to stderr, so `./play --headless --dump-state > state.json` is pure JSON.
# Usage: setup_quiet_stdout.sh REPO GRAVLOX DATA_DIR
set -euo pipefail
repo="$1" gravlox="$2" data="$3"
shims="$(mktemp -d)"
trap 'rm -rf "$shims"' EXIT

# A machine where nothing is installed yet, with an apt-get that talks on stdout as the real one does.
printf '#!/bin/sh\nexit 1\n' >"$shims/dpkg-query"
printf '#!/bin/sh\necho "Reading package lists... Done"\necho "Setting up $*"\n' >"$shims/apt-get"
printf '#!/bin/sh\n[ "$1" = -n ] && shift\nexec "$@"\n' >"$shims/sudo"
chmod +x "$shims"/*

PATH="$shims:$PATH" "$repo/scripts/setup-deps.sh" >"$shims/out" 2>"$shims/err"
if [[ -s "$shims/out" ]]; then
  echo "setup-deps.sh wrote to stdout:" && cat "$shims/out"
  exit 1
fi
grep -q "Reading package lists" "$shims/err" || { echo "apt-get's output is lost instead of going to stderr"; exit 1; }

# shellcheck disable=SC2086 # the emulator of a cross build, if any, is a list of words
${GX_EMULATOR:-} "$gravlox" --headless --seconds 3 --dump-state --data-dir "$data" >"$shims/state.json" 2>/dev/null
first="$(head -c 1 "$shims/state.json")"
last="$(tail -c 2 "$shims/state.json" | head -c 1)"
if [[ "$first" != "{" || "$last" != "}" ]]; then
  echo "--dump-state printed more than the state:" && head -5 "$shims/state.json"
  exit 1
fi
if command -v python3 >/dev/null; then python3 -m json.tool "$shims/state.json" >/dev/null; fi
