#!/usr/bin/env bash
# The Windows build: makes the toolchain cache when it is missing (scripts/windows-toolchain.sh),
# cross-builds Kelvaro into build-windows/, runs the Windows tests under Wine (the window tests on
# the Windows platform under a virtual X display) and writes kelvaro-<version>-windows-x64.zip there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-windows"
start=$(date +%s)

cache=$("$root/scripts/windows-toolchain.sh" | tail -n 1)
echo "toolchain cache: $cache ($(($(date +%s) - start)) s)"

prefixes="$cache/gtest;$cache/jpeg;$cache/qt"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DKELVARO_WINDOWS_PREFIXES="$prefixes" -DCMAKE_PREFIX_PATH="$prefixes" \
  -DKELVARO_WINDOWS_LICENSES="$cache/licenses" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine
cmake --build "$build" -j "$(nproc)"
echo "cross-build done ($(($(date +%s) - start)) s)"

# The window tests need a display: a private Xvfb for this run, on a display number it picks itself.
rm -f "$build/xvfb-display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$build/xvfb-display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [[ -s "$build/xvfb-display" ]] && break
  sleep 0.1
done
[[ -s "$build/xvfb-display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$build/xvfb-display")"
# A Wine prefix of our own, with a drive E: for the export's fixed path.
export WINEPREFIX="$build/wine" WINEDEBUG=-all
mkdir -p "$WINEPREFIX" "$build/drive-e"
# Every Wine program of this run, its desktop process included, belongs to this display.
wineserver -k 2>/dev/null || true
wineboot -i >/dev/null 2>&1 || true
wineserver -w
ln -sfn "$build/drive-e" "$WINEPREFIX/dosdevices/e:"

(cd "$build" && ctest --output-on-failure -j "$(nproc)")
echo "Windows tests done ($(($(date +%s) - start)) s)"

# The release zip from the install rules: both programs, the dictionaries, a short README, the licences.
(cd "$build" && cpack -G ZIP >/dev/null)
zip_file=$(ls "$build"/kelvaro-*-windows-x64.zip | head -n 1)
size_kib=$(du -k "$zip_file" | cut -f1)
elapsed=$(($(date +%s) - start))
echo "wrote $zip_file: $size_kib KiB; $elapsed s in all"
