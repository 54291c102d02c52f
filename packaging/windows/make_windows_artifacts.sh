#!/usr/bin/env bash
# Writes shiftpad-VERSION-windows-x64.zip and .msi into OUT_DIR from an optimised MinGW
# build folder (cmake --preset windows-release, target shiftpad):
#   packaging/windows/make_windows_artifacts.sh BUILD_DIR OUT_DIR
# Two runs on the same build with the same SOURCE_DATE_EPOCH give the same bytes; unset,
# it is the time of the last commit.
set -euo pipefail
if [ "$#" -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH="$(git -C "$here" log -1 --format=%ct 2>/dev/null)"; then
    echo "$0: set SOURCE_DATE_EPOCH: $here is not in a git repository" >&2
    exit 2
  fi
fi
export SOURCE_DATE_EPOCH
exec /usr/bin/python3 "$here/windows_artifacts.py" "$1" "$2"
