#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for 30 seconds (ctest label "fuzz").
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" >/dev/null
command -v clang++ >/dev/null || { echo "clang is needed: apt-get install clang" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DKELVARO_FUZZ=ON -DKELVARO_UI=OFF -DKELVARO_TESTS=OFF
cmake --build "$root/build-fuzz" -j "$(nproc)"
cd "$root/build-fuzz"
ctest -L fuzz --output-on-failure
