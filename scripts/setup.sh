#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds Kelvaro in build/.
# Called by run.sh, test.sh and the other scripts; takes extra CMake arguments.
# setup.sh --packages-only [PACKAGE...] only installs what is missing, with those packages besides.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(cmake g++ ninja-build ccache qt6-base-dev libjpeg-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          fonts-dejavu-core fonts-dejavu-extra util-linux locales dpkg-dev file
          strace                     # a test checks that the executable is flushed before success
          graphviz libgraphviz-dev)  # the map: its layout, and the tests reading DOT back
if [[ ${1:-} == --packages-only ]]; then
  shift
  exec "$root/scripts/ensure-packages.sh" "${packages[@]}" "$@"
fi
"$root/scripts/ensure-packages.sh" "${packages[@]}"

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja "$@"
# KELVARO_BUILD_TARGETS names the targets to build (run.sh: the two programs); everything otherwise.
# shellcheck disable=SC2086  # the names are words
cmake --build "$build" -j "$(nproc)" ${KELVARO_BUILD_TARGETS:+--target $KELVARO_BUILD_TARGETS}
