#!/usr/bin/env bash
# Builds, once, Graphviz's dot layout for the Windows cross-build: static libraries from Debian's
# graphviz source package, with the dot layout as the one built-in plugin (graphviz-windows/ holds the
# build file). The result goes to its own cache folder beside the Qt toolchain's, keyed by the source
# version and a digest of this recipe, so a change here never rebuilds Qt. Prints the folder last.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

"$root/scripts/ensure-packages.sh" cmake ninja-build g++-mingw-w64-x86-64-posix dpkg-dev bison flex perl

# The source entries come from scripts/windows-toolchain.sh, which runs first.
gv_version=$(apt-cache showsrc graphviz | awk '/^Version:/ {print $2; exit}')
[[ -n $gv_version ]] || { echo "No graphviz source package; run scripts/windows-toolchain.sh first." >&2; exit 1; }
recipe=$(cat "${BASH_SOURCE[0]}" "$root/scripts/graphviz-windows/CMakeLists.txt" "$toolchain" | sha256sum | cut -c1-12)
key="gcc$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)-graphviz${gv_version}-r$recipe"
key=$(printf '%s' "$key" | tr -c 'A-Za-z0-9.+-' '_')
cache="${XDG_CACHE_HOME:-$HOME/.cache}/kelvaro/windows-graphviz-$key"

if [[ -f $cache/complete ]]; then
  echo "$cache"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvaro-windows-graphviz.XXXXXX")
started=$SECONDS
finish() {
  local status=$?
  rm -rf "$work"
  echo "== Graphviz build $( ((status)) && echo failed || echo done) after $((SECONDS - started)) s" >&2
}
trap finish EXIT
# Caches of earlier recipes are of no further use.
for old in "${cache%/*}"/windows-graphviz-*; do
  [[ $old == "$cache" || ! -d $old ]] || rm -rf "$old"
done
mkdir -p "$cache"

echo "== Graphviz $gv_version (dot layout, static)" >&2
# Debian's patches applied: they mend faults of the libraries built here.
(cd "$work" && apt-get source -qq graphviz >&2)
gv_src=$(find "$work" -maxdepth 1 -type d -name 'graphviz-*' | head -n 1)
cp "$root/scripts/graphviz-windows/CMakeLists.txt" "$gv_src/CMakeLists.txt"
cmake -S "$gv_src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/graphviz" >&2
cmake --build "$work/build" -j "$(nproc)" >&2
cmake --install "$work/build" >&2
install -m 644 -D "$gv_src/LICENSE" "$cache/licenses/graphviz/LICENSE"

touch "$cache/complete"
echo "$cache"
