#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export QTEST_DISABLE_STACK_DUMP=1
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
cd "$root"
"$root/scripts/deb-smoke.sh"
