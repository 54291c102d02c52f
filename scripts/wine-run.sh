#!/usr/bin/env bash
# Runs a Windows program under Wine in $WINEPREFIX, making the prefix on first use.
# CMake runs every test executable of the Windows build through this script.
set -uo pipefail

if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: set WINEPREFIX (the windows test presets do; scripts/wine-prefix.sh makes one)" >&2
  exit 2
fi
# Wine's own diagnostics stay on: they tell a program that Wine failed to start apart from
# one that failed by itself.
export WINEDEBUG=-all,err+winediag WINEDLLOVERRIDES=winemenubuilder.exe=d
if [ ! -f "$WINEPREFIX/.shiftpad-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Test discovery and ctest -j may start several programs at once; one makes the prefix.
  flock "$WINEPREFIX.lock" "$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX" >/dev/null || exit 2
fi

# A server that outlives each program by a few seconds: ctest starts one program per test,
# and a fresh server for each costs about 2 s. Exits 2 when one already runs.
wineserver -p5 2>/dev/null

# On a busy machine Wine now and then loads no display driver for a program, which then
# ends with -1 (255 here) before it has done anything. (Without an X server every run
# prints the same line for Wine's explorer, so the line alone is not enough.)
WINE_FAILED_TO_START="Application tried to create a window, but no driver could be loaded"
diagnostics="$(mktemp)"
trap 'rm -f "$diagnostics"' EXIT

# One run: Wine's console ends lines with CRLF, and the readers (gtest discovery, ctest)
# expect LF. Its stderr goes through a file, shown after the run: Wine's own processes
# inherit it and outlive the program, and a pipe would wait for them.
run_once() {
  wine "$@" 2>"$diagnostics" | tr -d '\r'
  local status="${PIPESTATUS[0]}"
  cat "$diagnostics" >&2
  return "$status"
}

run_once "$@"
status=$?
# Only such a failure to start runs the program once more, so that a fault of the
# program's own that shows now and then still fails its test.
if [ "$status" -eq 255 ] && grep -qF "$WINE_FAILED_TO_START" "$diagnostics"; then
  echo "wine-run.sh: Wine failed to start the program; running it once more" >&2
  run_once "$@"
  status=$?
fi
exit "$status"
