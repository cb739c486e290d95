#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --packages-only  # installs what is missing, builds nothing
cmake -S "$root" -B "$root/build-asan" -G Ninja -DKELVARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build "$root/build-asan" -j "$(nproc)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cd "$root/build-asan"
ctest --output-on-failure -j "$(nproc)" -LE long  # the long kill loop: ctest -L long
