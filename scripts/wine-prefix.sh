#!/usr/bin/env bash
# Makes a Wine prefix for the Windows tests and prints its path:
#   export WINEPREFIX="$(scripts/wine-prefix.sh)"       a fresh one in a temporary folder
#   scripts/wine-prefix.sh DIR                           DIR, made once and then reused
# Nothing is written outside the prefix: no menu entries, no file associations.
set -euo pipefail

prefix="${1:-}"
if [ -z "$prefix" ]; then prefix="$(mktemp -d "${TMPDIR:-/tmp}/shiftpad-wine.XXXXXX")"; fi
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
ready="$prefix/.shiftpad-ready"

if [ ! -f "$ready" ]; then
  # wineboot completes a prefix that an interrupted run left half made; any other folder
  # with something in it is not for Wine.
  if [ -n "$(ls -A "$prefix")" ] && [ ! -e "$prefix/dosdevices" ]; then
    echo "wine-prefix.sh: $prefix is neither empty nor a Wine prefix" >&2
    exit 1
  fi
  export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
  wineboot -i >/dev/null 2>&1
  wineserver -w
  touch "$ready"
fi
printf '%s\n' "$prefix"
