#!/usr/bin/env bash
# Builds, once, what the Windows cross-build needs beyond Debian's MinGW-w64 compiler: GoogleTest,
# libjpeg-turbo and a static Qt 6 (Core, Gui, Widgets, Test, the Windows platform plugin), all from
# Debian's own source packages. The results go to a cache folder outside the repository, keyed by the
# versions they were built from, and are reused when present. Prints the cache folder last.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

"$root/scripts/ensure-packages.sh" cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev googletest \
  qt6-base-dev qt6-base-dev-tools xvfb xauth zip xz-utils patch python3

# The source entries, derived from the machine's own package sources (no host named here).
ensure_sources() {
  if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
    return
  fi
  [[ $(id -u) -eq 0 ]] || { echo "Source packages need a deb-src entry; run once as root." >&2; exit 1; }
  local list=/etc/apt/sources.list.d/debian.sources
  [[ -f $list ]] || { echo "No $list to derive source entries from." >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$list" >/etc/apt/sources.list.d/kelvaro-deb-src.sources
  apt-get -o DPkg::Lock::Timeout=120 update >&2
}

version_of() { dpkg-query -W -f='${Version}' "$1"; }
ensure_sources
qt_version=$(apt-cache showsrc qt6-base | awk '/^Version:/ {print $2; exit}')
jpeg_version=$(apt-cache showsrc libjpeg-turbo | awk '/^Version:/ {print $2; exit}')
# The key names the sources' versions and a digest of how they are built (this script with its
# configure options, the Qt fixes, the cross toolchain file): a changed option builds a new cache.
recipe=$(cat "${BASH_SOURCE[0]}" "$root"/scripts/qt-windows-fixes/*.patch "$toolchain" | sha256sum | cut -c1-12)
key="gcc$(version_of g++-mingw-w64-x86-64-posix)-qt${qt_version}-jpeg${jpeg_version}-gtest$(version_of googletest)-r$recipe"
key=$(printf '%s' "$key" | tr -c 'A-Za-z0-9.+-' '_')
cache="${XDG_CACHE_HOME:-$HOME/.cache}/kelvaro/windows-$key"

if [[ -f $cache/complete ]]; then
  echo "$cache"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvaro-windows-toolchain.XXXXXX")
started=$SECONDS
step_started=$SECONDS
# Each step's time, and the whole build's even when a step fails, so a slow run shows where it went.
took() { echo "   took $((SECONDS - step_started)) s" >&2; step_started=$SECONDS; }
finish() {
  local status=$?
  rm -rf "$work"
  echo "== toolchain build $( ((status)) && echo failed || echo done) after $((SECONDS - started)) s" >&2
}
trap finish EXIT
mkdir -p "$cache"
jobs=$(nproc)

echo "== GoogleTest (from /usr/src/googletest)" >&2
cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/gtest" -Dgtest_disable_pthreads=OFF >&2
cmake --build "$work/gtest" -j "$jobs" >&2
cmake --install "$work/gtest" >&2
took

echo "== libjpeg-turbo $jpeg_version" >&2
(cd "$work" && apt-get source -qq libjpeg-turbo >&2)
jpeg_src=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
cmake -S "$jpeg_src" -B "$work/jpeg" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/jpeg" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF >&2
cmake --build "$work/jpeg" -j "$jobs" >&2
cmake --install "$work/jpeg" >&2
install -m 644 -D "$jpeg_src/LICENSE.md" "$cache/licenses/libjpeg-turbo/LICENSE.md"
install -m 644 -D "$jpeg_src/README.ijg" "$cache/licenses/libjpeg-turbo/README.ijg"
took

echo "== Qt $qt_version (qtbase, static)" >&2
# The plain upstream source with only Debian's security fixes: its other patches are about Linux packaging.
(cd "$work" && apt-get source -qq --download-only qt6-base >&2)
tar -xf "$work"/qt6-base_*.orig.tar.xz -C "$work"
qt_src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-everywhere-src-*' | head -n 1)
tar -xf "$work"/qt6-base_*.debian.tar.xz -C "$qt_src"
for patch in "$qt_src"/debian/patches/cve-*; do
  patch -d "$qt_src" -p1 -N -s <"$patch"
done
# Two checks of 6.4.2 that fail to compile with OpenGL and Direct2D left out; a fix whose text is not
# found stops the build, as a changed Qt source needs a fresh look.
for fix in "$root"/scripts/qt-windows-fixes/*.patch; do
  patch -d "$qt_src" -p1 -N -s --dry-run <"$fix" >/dev/null || { echo "Qt fix does not apply: $fix" >&2; exit 1; }
  patch -d "$qt_src" -p1 -N -s <"$fix"
done
# Only what the programs use: Core, Gui, Widgets, Test, the Windows platform plugin and the PNG, BMP
# and XPM image formats. Windows draws text with its own font engine, so FreeType and HarfBuzz go too.
features_off=(
  # modules the programs do not link
  network sql xml dbus opengl printsupport concurrent vulkan direct2d sql_sqlite
  # input and formats they do not read
  tabletevent icu zstd jpeg gif ico imageformat_ppm imageformat_xbm movie pdf
  textmarkdownreader textmarkdownwriter textodfwriter
  # fonts: the Windows font engine only
  freetype harfbuzz
  # desktop services they do not offer
  systemtrayicon sessionmanager
  # widgets and styles they do not show
  style_fusion mdiarea dockwidget calendarwidget datetimeedit lcdnumber dial fontcombobox fontdialog
  colordialog wizard syntaxhighlighter keysequenceedit commandlinkbutton splashscreen columnview
  datawidgetmapper undoview toolbox errormessage
  # Debian's copies are for Linux: the bundled sources instead
  pkg_config system_zlib system_pcre2 system_png system_doubleconversion system_jpeg)
flags=()
for f in "${features_off[@]}"; do flags+=("-DFEATURE_$f=OFF"); done
# -Os in place of Qt's -O2 (-O3 for Core and Gui): about a tenth less compile time, a smaller program.
flags+=(-DFEATURE_optimize_size=ON)
cmake -S "$qt_src" -B "$work/qt" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$cache/qt" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_GENERATE_SBOM=OFF \
  "${flags[@]}" >&2
echo "   configured ($((SECONDS - step_started)) s)" >&2
cmake --build "$work/qt" -j "$jobs" >&2
cmake --install "$work/qt" >&2
took
for license in "$qt_src"/LICENSES/LGPL-3.0-only.txt "$qt_src"/LICENSES/GPL-3.0-only.txt; do
  [[ -f $license ]] && install -m 644 -D "$license" "$cache/licenses/qt/$(basename "$license")"
done

touch "$cache/complete"
echo "$cache"
