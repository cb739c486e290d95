#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing: as root with apt-get (its output on
# standard error, so a caller's own output stays clean); as another user it prints the one line to
# run as root and fails. Usage: scripts/ensure-packages.sh PACKAGE...
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
install_line="apt-get -o DPkg::Lock::Timeout=120 install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run as root, then try again:" >&2
  echo "  apt-get update && $install_line" >&2
  exit 1
fi
apt-get -o DPkg::Lock::Timeout=120 update >&2
DEBIAN_FRONTEND=noninteractive $install_line >&2
