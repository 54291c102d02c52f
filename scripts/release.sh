#!/usr/bin/env bash
# Makes a release of the committed tree (HEAD) into dist/: the Debian package, the Windows
# zip and installer, the web page, the source tarball and SHA256SUMS over them. Two runs on
# one commit give the same bytes, from any clone in any folder at any time.
#
#   scripts/release.sh
#
# Uncommitted changes are not part of a release. JOBS sets the build's parallel jobs.
set -euo pipefail

# Hermetic: the builds see a fixed environment, none of the caller's compilers, flags,
# compiler launchers (ccache), locale, time zone or umask.
if [ -z "${SHIFTPAD_RELEASE_ENV:-}" ]; then
  exec env -i SHIFTPAD_RELEASE_ENV=1 JOBS="${JOBS:-}" TMPDIR="${TMPDIR:-/tmp}" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
    LC_ALL=C TZ=UTC bash "$0" "$@"
fi
umask 022
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
jobs=${JOBS:-$(nproc)}
# Only the repository's own settings: a user's autocrlf or tar.umask would change the export.
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH

step() { printf '\n=== release: %s\n' "$*"; }

work=$(mktemp -d "$TMPDIR/shiftpad-release.XXXXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir "$HOME" "$work/dist"
src=$work/shiftpad
# The temporary folder's name stays out of every binary and of the debug paths.
prefix_map="-ffile-prefix-map=$work/="

archive() { git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar "$@" HEAD; }

step "export of $(git rev-parse --short HEAD) ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T') UTC)"
git diff --quiet HEAD -- || echo "note: uncommitted changes are not in the release"
mkdir "$src"
archive | tar -x -C "$src"

step "Linux program and Debian package"
linux=$work/build-linux
# Debian's hardening, as dpkg-buildflags gives it to Debian's own packages.
hardening="-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -fcf-protection"
cmake -S "$src" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSHIFTPAD_WITH_TESTS=OFF -DSHIFTPAD_WITH_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS=$prefix_map $hardening" "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
cmake --build "$linux" -j "$jobs"
# Release files carry the version record's first three numbers, as the top CMakeLists.txt
# read them.
cached() { sed -n "s/^CMAKE_PROJECT_VERSION_$1:STATIC=//p" "$linux/CMakeCache.txt"; }
version=$(cached MAJOR).$(cached MINOR).$(cached PATCH)
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] \
  || { echo "no project version in $linux/CMakeCache.txt" >&2; exit 1; }
cpack --config "$linux/CPackConfig.cmake" -G DEB -B "$work/cpack"
cp "$work/cpack/shiftpad_${version}_amd64.deb" "$work/dist/"

step "Windows program"
windows=$work/build-windows
cmake -S "$src" -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DSHIFTPAD_WITH_TESTS=OFF -DSHIFTPAD_WITH_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS=$prefix_map"
cmake --build "$windows" -j "$jobs" --target shiftpad
bash "$src/packaging/windows/make_windows_artifacts.sh" "$windows" "$work/dist"

step "web page"
web=$work/build-web
# Through CXXFLAGS, which the toolchain's own flags (no exceptions, SIMD128) are added to.
CXXFLAGS="$prefix_map" cmake -S "$src" -B "$web" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/wasm32-wasi.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSHIFTPAD_WITH_TESTS=OFF -DSHIFTPAD_WITH_BENCHMARKS=OFF
cmake --build "$web" -j "$jobs" --target shiftpad_page
cp "$web/shiftpad.html" "$work/dist/shiftpad-$version.html"

step "source tarball"
archive --prefix="shiftpad-$version/" | gzip -9n >"$work/dist/shiftpad-$version.tar.gz"

(cd "$work/dist" && sha256sum -- shiftpad* >SHA256SUMS)
rm -rf dist
mv "$work/dist" dist
step "dist/"
cat dist/SHA256SUMS
