#!/bin/sh
# Builds the Debian package from a built tree and has lintian check it: no error and no
# warning may remain.
#
#   check_deb.sh <build dir>
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/*.deb)
status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
# lintian says, on a line of its own, that it runs as root; that line is not about the package.
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || { echo "FAIL: lintian found errors or warnings" >&2; exit 1; }
echo "lintian: no error and no warning on $(basename "$deb")"
