#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
if [[ -x "$root/build/bin/kelvaro" ]]; then
  exec "$root/build/bin/kelvaro"
fi
exec "$root/build/bin/kelvaro-cli" --help
