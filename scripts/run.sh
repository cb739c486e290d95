#!/usr/bin/env bash
# Installs what is missing, builds the editor and the command-line tool, and starts the editor.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The editor and the command-line tool only: the tests are test.sh's.
KELVARO_BUILD_TARGETS="kelvaro kelvaro-cli" "$root/scripts/setup.sh"
if [[ -x "$root/build/bin/kelvaro" ]]; then
  exec "$root/build/bin/kelvaro"
fi
exec "$root/build/bin/kelvaro-cli" --help
