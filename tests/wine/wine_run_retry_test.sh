#!/usr/bin/env bash
# scripts/wine-run.sh runs a program a second time only when Wine failed to start it: a
# stand-in `wine` on PATH plays each run's outcome from a script.
set -uo pipefail

WINE_RUN="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
touch "$work/prefix/.shiftpad-ready"

# Each run takes the next line of $work/outcomes: an exit status, and "no-driver" when Wine
# fails to start the program, "explorer" when only Wine's explorer lacks a display.
cat >"$work/bin/wine" <<'FAKE'
#!/usr/bin/env bash
read -r status kind <"$FAKE_WINE_WORK/outcomes"
sed -i 1d "$FAKE_WINE_WORK/outcomes"
echo run >>"$FAKE_WINE_WORK/runs"
case "$kind" in
  no-driver)
    echo "0024:err:winediag:nodrv_CreateWindow Application tried to create a window, but no driver could be loaded." >&2 ;;
  explorer)
    echo "00d8:err:winediag:nodrv_CreateWindow Application tried to create a window, but no driver could be loaded." >&2
    echo '00d8:err:winediag:nodrv_CreateWindow L"The explorer process failed to start."' >&2
    printf 'output of %s\r\n' "$*" ;;
  *) printf 'output of %s\r\n' "$*" ;;
esac
exit "$status"
FAKE
printf '#!/bin/sh\nexit 2\n' >"$work/bin/wineserver"
chmod +x "$work/bin/wine" "$work/bin/wineserver"

failures=0
# check NAME EXPECTED_STATUS EXPECTED_RUNS OUTCOME...
check() {
  local name=$1 expected_status=$2 expected_runs=$3
  shift 3
  printf '%s\n' "$@" >"$work/outcomes"
  rm -f "$work/runs"
  local output status runs
  output="$(PATH="$work/bin:$PATH" FAKE_WINE_WORK="$work" WINEPREFIX="$work/prefix" \
    "$WINE_RUN" test.exe --flag 2>/dev/null)"
  status=$?
  runs="$(wc -l <"$work/runs")"
  if [ "$status" != "$expected_status" ] || [ "$runs" != "$expected_runs" ]; then
    echo "FAIL $name: exit status $status after $runs runs, expected $expected_status after $expected_runs"
    failures=$((failures + 1))
  elif [ "$expected_status" = 0 ] && [ "$output" != "output of test.exe --flag" ]; then
    echo "FAIL $name: printed $(printf '%q' "$output")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

check "a run that passes runs once, its CRLF made LF" 0 1 "0"
check "a test that fails runs once" 1 1 "1" "0"
check "a program that ends with -1 by itself runs once" 255 1 "255" "0"
check "no display for Wine's explorer alone is no failure to start" 1 1 "1 explorer" "0"
check "a failure to start runs the program once more" 0 2 "255 no-driver" "0"
check "the second run's failure is the result" 1 2 "255 no-driver" "1"
check "a second failure to start is not tried a third time" 255 2 "255 no-driver" \
  "255 no-driver" "0"
exit $((failures > 0))
