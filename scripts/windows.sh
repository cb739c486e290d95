#!/usr/bin/env bash
# The Windows build: makes the toolchain caches when they are missing (scripts/windows-toolchain.sh,
# scripts/windows-graphviz.sh), cross-builds Kelvaro into build-windows/, runs the Windows tests under Wine (the window tests on
# the Windows platform under a virtual X display) and writes kelvaro-<version>-windows-x64.zip there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-windows"
start=$SECONDS
# The total is said however the run ends, so a failed run still shows where its time went.
xvfb=
window_manager=
cleanup() {
  local status=$?
  [[ -z $window_manager ]] || kill "$window_manager" 2>/dev/null || true
  [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
  [[ -z ${WINEPREFIX:-} ]] || wineserver -k 2>/dev/null || true
  echo "== Windows part $( ((status)) && echo failed || echo done) after $((SECONDS - start)) s"
  exit "$status"
}
trap cleanup EXIT

# The window manager of the test display (below); the toolchain's script installs the rest.
"$root/scripts/ensure-packages.sh" openbox
cache=$("$root/scripts/windows-toolchain.sh" | tail -n 1)
echo "toolchain cache: $cache ($((SECONDS - start)) s)"
graphviz=$("$root/scripts/windows-graphviz.sh" | tail -n 1)
echo "Graphviz cache: $graphviz ($((SECONDS - start)) s)"
# The zip's licences: the toolchain's and Graphviz's, gathered in one folder.
licenses="$build/licenses"
rm -rf "$licenses"
mkdir -p "$licenses"
cp -r "$cache/licenses/." "$graphviz/licenses/." "$licenses/"

prefixes="$cache/gtest;$cache/jpeg;$cache/qt;$graphviz/graphviz"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DKELVARO_WINDOWS_PREFIXES="$prefixes" -DCMAKE_PREFIX_PATH="$prefixes" \
  -DKELVARO_WINDOWS_LICENSES="$licenses" \
  -DGraphvizDotLayout_DIR="$graphviz/graphviz/lib/cmake/GraphvizDotLayout" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine
cmake --build "$build" -j "$(nproc)"
echo "cross-build done ($((SECONDS - start)) s)"

# Waits up to ten seconds for the file a starting program writes: wait_for TEST FILE PROGRAM.
wait_for() {
  for _ in $(seq 1 100); do
    test "$1" "$2" && return 0
    sleep 0.1
  done
  echo "$3 did not start" >&2
  exit 1
}

# The window tests need a display: a private Xvfb for this run, on a display number it picks itself.
rm -f "$build/xvfb-display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$build/xvfb-display" >/dev/null 2>&1 &
xvfb=$!
wait_for -s "$build/xvfb-display" Xvfb
export DISPLAY=":$(head -n 1 "$build/xvfb-display")"
# A window manager on it, as on a desktop. Without one, Wine idles about two seconds on each test's
# window (the processor waits): the window tests' own time was eight times as long.
rm -f "$build/window-manager-ready"
openbox --sm-disable --startup "touch $(printf '%q' "$build/window-manager-ready")" >/dev/null 2>&1 &
window_manager=$!
wait_for -e "$build/window-manager-ready" "the window manager"
# A Wine prefix of our own, with a drive E: for the export's fixed path.
export WINEPREFIX="$build/wine" WINEDEBUG=-all
# Every Windows program of the run starts without address randomisation. Debian's Wine has no
# preloader to hold Windows' fixed addresses while a program starts, and the C heap, placed at random
# up to 1 GiB above Wine's loader (0x7d000000), now and then covers the shared user data page at
# 0x7ffe0000: that program ends at once, with no output ("failed to map the shared user data" is an
# error message, off here), and CreateProcess reports error 1359. About one run in eight lost a test
# so. Without randomisation the heap starts right after the loader, 47 MiB below the page. The
# setting passes to every program these start.
fixed_layout=(setarch "$(uname -m)" --addr-no-randomize)
mkdir -p "$WINEPREFIX" "$build/drive-e"
# Every Wine program of this run, its desktop process included, belongs to this display.
wineserver -k 2>/dev/null || true
# A new prefix is made first, by a server of its own that ends with it. Its first boot leaves the RPC
# service stopped, and once the boot's desktop has gone, each window program waits for that service
# to start and fail (ten seconds at a time): 20 s more per window test. Booted again, the finished
# prefix starts the service, as on every later run.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  "${fixed_layout[@]}" wineboot -i </dev/null >/dev/null 2>&1 || true
  timeout 120 wineserver -w || { echo "The new Wine prefix's first boot did not end within two minutes" >&2; exit 1; }
fi
# One server for the whole test run, stopped by the exit trap. Left to itself, each test program would
# start a server when none runs, and one started while the last one is shutting down (a server lingers
# a few seconds after its last client) loses its connection ("recvmsg: Connection reset by peer").
wineserver -p
# Wine's own processes (services, devices, the desktop) start here, away from any test's output: they
# live as long as the server, and one started by a test would hold that test's output open.
"${fixed_layout[@]}" wineboot -i </dev/null >/dev/null 2>&1 || true
"${fixed_layout[@]}" wine cmd /c exit </dev/null >/dev/null 2>&1 || true
ln -sfn "$build/drive-e" "$WINEPREFIX/dosdevices/e:"

(cd "$build" && "${fixed_layout[@]}" ctest --output-on-failure -j "$(nproc)")
echo "Windows tests done ($((SECONDS - start)) s)"

# The release zip from the install rules: both programs, the dictionaries, a short README, the licences.
(cd "$build" && cpack -G ZIP >/dev/null)
zip_file=$(ls "$build"/kelvaro-*-windows-x64.zip | head -n 1)
size_kib=$(du -k "$zip_file" | cut -f1)
echo "wrote $zip_file: $size_kib KiB"
