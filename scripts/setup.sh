#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds Kelvaro in build/.
# Sourced by run.sh and test.sh; takes extra CMake arguments.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(cmake g++ ninja-build ccache qt6-base-dev libjpeg-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          fonts-dejavu-core fonts-dejavu-extra util-linux locales dpkg-dev file)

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
  apt-get -o DPkg::Lock::Timeout=120 update
  DEBIAN_FRONTEND=noninteractive $install_line
fi

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" -j "$(nproc)"
