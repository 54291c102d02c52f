#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time each, PARALLEL of them at
# once, each from its seeds (fuzz/corpus/NAME) and with its dictionary (fuzz/NAME.dict)
# when it has them. An input that breaks a target is kept in BUILD/fuzz/artifacts.
# Usage: scripts/fuzz.sh [BUILD] [SECONDS_EACH] [PARALLEL]
set -euo pipefail
BUILD="${1:-build/fuzz}"
SECONDS_EACH="${2:-60}"
PARALLEL="${3:-1}"
SOURCE="$(cd "$(dirname "$0")/.." && pwd)"
ARTIFACTS="$BUILD/fuzz/artifacts"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$ARTIFACTS"

# One target; its output goes to WORK/NAME.log and its exit status to WORK/NAME.status.
run_target() {
  local fuzzer="$1" name
  name="$(basename "$fuzzer")"
  local args=(-max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1
              -artifact_prefix="$ARTIFACTS/$name-")
  [ -f "$SOURCE/fuzz/$name.dict" ] && args+=(-dict="$SOURCE/fuzz/$name.dict")
  local corpora=("$WORK/$name")  # new inputs go to the first folder only
  mkdir "$WORK/$name"
  [ -d "$SOURCE/fuzz/corpus/$name" ] && corpora+=("$SOURCE/fuzz/corpus/$name")
  local status=0
  "$fuzzer" "${args[@]}" "${corpora[@]}" >"$WORK/$name.log" 2>&1 || status=$?
  echo "$status" >"$WORK/$name.status"
}

names=()
for fuzzer in "$BUILD"/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do
    wait -n || true
  done
  names+=("$(basename "$fuzzer")")
  echo "--- $(basename "$fuzzer"): ${SECONDS_EACH} s"
  run_target "$fuzzer" &
done
wait
[ "${#names[@]}" -gt 0 ] || { echo "no fuzz target in $BUILD/fuzz" >&2; exit 1; }

failed=0
for name in "${names[@]}"; do
  if [ "$(cat "$WORK/$name.status")" = 0 ]; then
    echo "--- $name passed"
    tail -n 6 "$WORK/$name.log"
  else
    failed=1
    echo "--- $name FAILED (input kept in $ARTIFACTS)"
    tail -n 60 "$WORK/$name.log"
  fi
done
exit "$failed"
