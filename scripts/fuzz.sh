#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each from its seed corpus (ctest label
# "fuzz"), one target per core. Usage: scripts/fuzz.sh [SECONDS]
# (seconds per target, 30 when not given)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }
# Installs what is missing: the build's own packages, then clang with its fuzzer and sanitizer runtimes.
"$root/scripts/setup.sh" --packages-only clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DKELVARO_FUZZ=ON -DKELVARO_UI=OFF \
  -DKELVARO_TESTS=OFF -DKELVARO_FUZZ_SECONDS="$seconds"
cmake --build "$root/build-fuzz" -j "$(nproc)"
cd "$root/build-fuzz"
ctest -L fuzz --output-on-failure -j "$(nproc)"
