#!/usr/bin/env bash
# Runs every test: formatting and lint, the developer and the optimised builds with the unit, Qt and
# end-to-end tests, the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Windows build's core tests and end-to-end suite under Wine, and every fuzz target for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-2}"
# Each fuzz target's time; JOBS targets run at once, so four take about two minutes.
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"

step() { printf '\n=== %s\n' "$*"; }

# The vector kernels this processor and its system run: the differential tests fail when
# one of them goes untested, in the Linux and in the Windows builds alike.
processor_kernels() {
  local flags
  flags=" $(grep -m1 '^flags' /proc/cpuinfo | cut -d: -f2) "
  if [[ "$flags" == *" avx2 "* ]]; then printf 'avx2 '; fi
  if [[ "$flags" == *" avx512bw "* && "$flags" == *" avx512_vbmi2 "* ]]; then printf 'avx512'; fi
}
export SHIFTPAD_EXPECT_KERNELS="${SHIFTPAD_EXPECT_KERNELS-$(processor_kernels)}"

# Every ctest run's summary is kept, so that the closing line can count them all.
SUMMARY="$(mktemp)"
trap 'rm -f "$SUMMARY"' EXIT
counted_ctest() { ctest --output-on-failure "$@" | tee -a "$SUMMARY"; }

step "Formatting"
git ls-files '*.cpp' '*.h' | grep -v '^src/core/codec/cp936_table' | xargs clang-format --dry-run --Werror

step "Core layers"
scripts/check-layers.sh

step "Developer build and tests"
cmake --preset dev
cmake --build --preset dev -j "$JOBS"
counted_ctest --preset dev -j "$JOBS"

# The optimised build as README gives it, in full, with every test it carries; CI alone makes
# its warnings errors.
step "Release build and tests"
cmake --preset release -DSHIFTPAD_WARNINGS_AS_ERRORS=ON
cmake --build --preset release -j "$JOBS"
counted_ctest --preset release -j "$JOBS"

step "Lint"
cmake --preset release >/dev/null
cmake --preset fuzz >/dev/null
cmake --preset windows >/dev/null
cmake --preset web >/dev/null
scripts/lint.sh build/dev build/release build/fuzz build/windows build/web

step "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  counted_ctest --preset sanitize -j "$JOBS"

step "Windows build, core tests and the end-to-end suite under Wine"
cmake --preset windows
cmake --build --preset windows -j "$JOBS"
counted_ctest --preset windows -j "$JOBS"

# The optimised Windows build in full, with every test it carries: among them the vector
# kernels as the optimiser spills them (GCC bug 54412).
step "Windows release build and tests under Wine"
cmake --preset windows-release
cmake --build --preset windows-release -j "$JOBS"
counted_ctest --preset windows-release -j "$JOBS"

# The core in WebAssembly (wasm32-wasi, clang 19): its unit tests and fatal paths under
# Node's WASI; the preset expects the SIMD128 kernel in the differential test. The page in
# headless Chromium (e2e_web) runs with them.
step "Web build, the core's tests under Node and the page in Chromium"
cmake --preset web
cmake --build --preset web -j "$JOBS"
counted_ctest --preset web -j "$JOBS"

step "Fuzzing, ${FUZZ_SECONDS} s each target, ${JOBS} at once"
cmake --preset fuzz
cmake --build --preset fuzz -j "$JOBS"
scripts/fuzz.sh build/fuzz "$FUZZ_SECONDS" "$JOBS"

step "Release: two releases of one commit agree byte for byte; the package installs, starts and purges"
scripts/check-release.sh

step "All tests passed"
# ctest: "100% tests passed, 0 tests failed out of 105"
awk '/tests failed out of/ { failed += $4; total += $NF }
     END { printf "ctest: %d passed, %d failed\n", total - failed, failed }' "$SUMMARY"
