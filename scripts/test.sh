#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export QTEST_DISABLE_STACK_DUMP=1
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" -LE long  # the long kill loop: ctest -L long
# The layers below the window stand without it: built and tested once more without Qt's window.
cmake -S "$root" -B "$root/build-no-ui" -G Ninja -DKELVARO_UI=OFF >/dev/null
cmake --build "$root/build-no-ui" -j "$(nproc)"
cd "$root/build-no-ui"
ctest --output-on-failure -j "$(nproc)" -LE long  # the long kill loop: ctest -L long
cd "$root"
"$root/scripts/deb-smoke.sh"
