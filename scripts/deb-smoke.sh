#!/usr/bin/env bash
# Makes the Debian package in build/, installs it into this machine (as root), runs the installed
# kelvaro-cli on a fixture, and removes the package again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [[ $(id -u) -ne 0 ]]; then
  echo "deb smoke test: skipped (installing a package needs root)"
  exit 0
fi
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kelvaro_*_amd64.deb | head -n 1)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB); depends: $(dpkg-deb -f "$deb" Depends)"
work=$(mktemp -d)
trap 'rm -rf "$work"; dpkg -s kelvaro >/dev/null 2>&1 && apt-get -o DPkg::Lock::Timeout=120 remove -y kelvaro >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 install -y --no-install-recommends "$deb" >/dev/null
"$build/bin/kelvaro_make_fixture" "$work/gta_sa.exe"
/usr/bin/kelvaro-cli --help | grep -q "layout EXE N"
entries=$(/usr/bin/kelvaro-cli list "$work/gta_sa.exe" | wc -l)
[[ $entries -eq 44 ]] || { echo "installed kelvaro-cli listed $entries entries, not 44" >&2; exit 1; }
[[ $(/usr/bin/kelvaro-cli list "$work/gta_sa.exe" | head -n 1) == "0) Stats" ]] || { echo "no labels from the installed Data/" >&2; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 remove -y kelvaro >/dev/null
[[ ! -e /usr/bin/kelvaro-cli && ! -e /usr/lib/x86_64-linux-gnu/kelvaro ]] || { echo "the package left files behind" >&2; exit 1; }
echo "deb smoke test: installed, listed 44 tables, removed"
