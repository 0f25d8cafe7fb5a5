#!/usr/bin/env bash
# Installs the Debian 12 packages that Gravlox builds, tests and runs with.
# Quiet when everything is already there, so ./play and ./test can call it every time.
# Everything it says goes to stderr: standard output belongs to the game (./play --dump-state).
#
# Usage: scripts/setup-deps.sh [--clang] [--arm64] [--plot] [--extra PKG...]
#   --clang   also Debian's clang with libFuzzer, for the clang build and the fuzz targets
#   --arm64   also the cross compiler, qemu-user and the arm64 libraries, for scripts/arm64.sh
#   --plot    also gnuplot, for scripts/plot-lane-change.sh
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev libsdl2-dev libepoxy-dev libimgui-dev fonts-wqy-microhei
  libopenal-dev libglm-dev libstb-dev libtomlplusplus-dev nlohmann-json3-dev
  libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev glslang-tools
  xvfb xauth mesa-utils libgl1-mesa-dri
  mono-mcs mono-runtime clang libfuzzer-14-dev libclang-rt-14-dev
)
clang_packages=(clang libfuzzer-14-dev libclang-rt-14-dev)
# The libraries we link, for arm64 beside the native ones; header-only ones are shared.
arm64_packages=(
  crossbuild-essential-arm64 qemu-user
  libbullet-dev:arm64 librecast-dev:arm64 libsdl2-dev:arm64 libepoxy-dev:arm64 libimgui-dev:arm64
  libfreetype-dev:arm64 libopenal-dev:arm64 libfmt-dev:arm64 libstb-dev:arm64
  libtomlplusplus-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
)
arm64=0
plot_packages=(gnuplot-nox)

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
    --arm64)
      packages+=("${arm64_packages[@]}")
      arm64=1
      shift
      ;;
    --plot)
      packages+=("${plot_packages[@]}")
      shift
      ;;
    -h | --help)
      echo "usage: $0 [--clang] [--arm64] [--plot] [--extra PKG...]" >&2
      exit 0
      ;;
    *)
      echo "setup-deps.sh: unknown argument '$1' (usage: $0 [--clang] [--arm64] [--plot] [--extra PKG...])" >&2
      exit 2
      ;;
  esac
done

# With a second architecture installed, dpkg answers for every copy of a package; a bare name
# means the native copy (or the one copy of an architecture-independent package).
native="$(dpkg --print-architecture)"
installed() {
  local pkg="$1" want="$1"
  [[ "$pkg" == *:* ]] || want="$pkg|$pkg:$native"
  dpkg-query -W -f='${binary:Package} ${Status}\n' "${pkg}" 2>/dev/null |
    grep -Eq "^(${want//+/\\+}) install ok installed$"
}
missing=()
for pkg in "${packages[@]}"; do
  installed "$pkg" || missing+=("$pkg")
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

if ((arm64)) && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the arm64 architecture to dpkg (multiarch)" >&2
  "${as_root[@]}" dpkg --add-architecture arm64
fi
"${as_root[@]}" apt-get update >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}" >&2
