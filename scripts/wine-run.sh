#!/usr/bin/env bash
# Runs a Windows program under Wine in $WINEPREFIX, making the prefix on first use.
# CMake runs every test executable of the Windows build through this script.
set -uo pipefail

if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: set WINEPREFIX (the windows test presets do; scripts/wine-prefix.sh makes one)" >&2
  exit 2
fi
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
if [ ! -f "$WINEPREFIX/.shiftpad-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Test discovery and ctest -j may start several programs at once; one makes the prefix.
  flock "$WINEPREFIX.lock" "$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX" >/dev/null || exit 2
fi

# A server that outlives each program by a few seconds: ctest starts one program per test,
# and a fresh server for each costs about 2 s. Exits 2 when one already runs.
wineserver -p5 2>/dev/null

# Wine's console ends lines with CRLF; the readers (gtest discovery, ctest) expect LF.
wine "$@" | tr -d '\r'
exit "${PIPESTATUS[0]}"
