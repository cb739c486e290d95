#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds Kelvaro in build/.
# Called by run.sh, test.sh and the other scripts; takes extra CMake arguments.
# setup.sh --packages-only [PACKAGE...] only installs what is missing, with those packages besides.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(cmake g++ ninja-build ccache qt6-base-dev libjpeg-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          fonts-dejavu-core fonts-dejavu-extra util-linux locales dpkg-dev file)
packages_only=false
if [[ ${1:-} == --packages-only ]]; then
  packages_only=true
  shift
  packages+=("$@")
  set --
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  install_line="apt-get -o DPkg::Lock::Timeout=120 install -y --no-install-recommends ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run as root, then try again:" >&2
    echo "  apt-get update && $install_line" >&2
    exit 1
  fi
  # apt's progress goes to standard error: a caller's output stays its own.
  apt-get -o DPkg::Lock::Timeout=120 update >&2
  DEBIAN_FRONTEND=noninteractive $install_line >&2
fi
$packages_only && exit 0

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" -j "$(nproc)"
