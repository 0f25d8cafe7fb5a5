#!/usr/bin/env bash
# Installs the Debian 12 packages that Gravlox builds, tests and runs with.
# Quiet when everything is already there, so ./play and ./test can call it every time.
# Everything it says goes to stderr: standard output belongs to the game (./play --dump-state).
#
# Usage: scripts/setup-deps.sh [--clang] [--extra PKG...]
#   --clang   also Debian's clang with libFuzzer, for the clang build and the fuzz targets
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev libsdl2-dev libepoxy-dev libimgui-dev fonts-wqy-microhei
  libopenal-dev libglm-dev libstb-dev libtomlplusplus-dev nlohmann-json3-dev
  libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mesa-utils libgl1-mesa-dri
  mono-mcs mono-runtime clang libfuzzer-14-dev libclang-rt-14-dev
)
clang_packages=(clang libfuzzer-14-dev libclang-rt-14-dev)

while (($# > 0)); do
  case "$1" in
    --extra)
      shift
      while (($# > 0)) && [[ "$1" != --* ]]; do
        packages+=("$1")
        shift
      done
      ;;
    --clang)
      packages+=("${clang_packages[@]}")
      shift
      ;;
    -h | --help)
      echo "usage: $0 [--clang] [--extra PKG...]" >&2
      exit 0
      ;;
    *)
      echo "setup-deps.sh: unknown argument '$1' (usage: $0 [--clang] [--extra PKG...])" >&2
      exit 2
      ;;
  esac
done

missing=()
for pkg in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}" >&2

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup-deps.sh: not root and sudo is not available; install these packages yourself:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  # Without a terminal nobody can type a password, so fail at once instead of hanging.
  if [[ -t 0 ]]; then
    as_root=(sudo)
  else
    as_root=(sudo -n)
  fi
  if ! "${as_root[@]}" true >&2; then
    echo "setup-deps.sh: sudo failed; install these packages as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

"${as_root[@]}" apt-get update >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}" >&2
