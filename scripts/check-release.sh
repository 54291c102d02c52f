#!/usr/bin/env bash
# Checks scripts/release.sh as CI does, on the committed tree (HEAD):
#  1. two clones in folders of different lengths, released one after the other with their
#     temporary build folders at different lengths too, give byte-identical artifacts;
#     diffoscope shows any difference;
#  2. the Debian package: lintian, apt-get install, the installed program's window, manual
#     page, desktop entry and metainfo, and apt-get purge (tests/release/, as root);
#  3. the source tarball builds as a distribution's packager builds it;
#  4. the Windows artifacts, when tests/release/test_windows_artifacts.py exists.
#
#   scripts/check-release.sh              all of it
#   scripts/check-release.sh --dist DIR   2 to 4 on a release made before
#
# Installs into the system: run it as root on a throw-away machine. JOBS (2) sets the
# builds' parallel jobs; the screenshot goes to SHIFTPAD_ARTIFACTS (artifacts/).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
export JOBS="${JOBS:-2}"
export SHIFTPAD_ARTIFACTS="${SHIFTPAD_ARTIFACTS:-$repo/artifacts}"
export PYTHONDONTWRITEBYTECODE=1
pytest=(/usr/bin/python3 -m pytest -p no:cacheprovider -ra -W ignore::DeprecationWarning)

step() { printf '\n=== check-release: %s\n' "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/shiftpad-check-release.XXXXXXXX")
trap 'rm -rf "$scratch"' EXIT

# release CLONE TMPDIR: a fresh clone of HEAD released with its builds under TMPDIR.
release() {
  local clone=$1 tmp=$2
  git clone --quiet "$repo" "$clone"
  mkdir -p "$tmp"
  local started=$SECONDS
  (cd "$clone" && TMPDIR=$tmp scripts/release.sh) >"$clone.log" 2>&1 \
    || { cat "$clone.log" >&2; fail "scripts/release.sh failed in $clone"; }
  echo "$clone: $((SECONDS - started)) s"
  cat "$clone/dist/SHA256SUMS"
}

# Shows what differs between the two releases, artifact by artifact, and fails.
explain_difference() {
  local first=$1 second=$2 name
  diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
  for name in $( (ls "$first"; ls "$second") | sort -u); do
    [ "$name" != SHA256SUMS ] || continue
    if ! cmp -s "$first/$name" "$second/$name"; then
      echo "--- diffoscope $name" >&2
      diffoscope --no-progress --text - --max-text-report-size 200000 \
        "$first/$name" "$second/$name" >&2 || true
    fi
  done
  fail "two releases of one commit differ"
}

if [ "${1:-}" = --dist ] && [ -n "${2:-}" ]; then
  dist=$(cd "$2" && pwd)
else
  step "two releases of $(git rev-parse --short HEAD), from two clones"
  first=$scratch/clone
  second=$scratch/second-clone-in-a-longer-folder
  release "$first" "$scratch/tmp"
  release "$second" "$scratch/temporary-files-of-the-second-release"
  cmp -s "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" \
    || explain_difference "$first/dist" "$second/dist"
  echo "the two releases are byte for byte the same"
  dist=$first/dist
fi
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match dist/"

step "the Debian package, installed and purged"
SHIFTPAD_DIST=$dist "${pytest[@]}" tests/release/test_debian_package.py

step "the source tarball, built as a packager builds it"
tarballs=("$dist"/shiftpad-*.tar.gz)
if [ ${#tarballs[@]} -ne 1 ] || [ ! -f "${tarballs[0]}" ]; then
  fail "dist/ holds no single source tarball"
fi
top=$(basename "${tarballs[0]}" .tar.gz)
[ "$(tar -tzf "${tarballs[0]}" | cut -d/ -f1 | sort -u)" = "$top" ] \
  || fail "${tarballs[0]} holds more than the folder $top/"
tar -xzf "${tarballs[0]}" -C "$scratch"
(cd "$scratch/$top" && cmake -S . -B out -DCMAKE_BUILD_TYPE=Release \
  && CMAKE_BUILD_PARALLEL_LEVEL=$JOBS cmake --build out) >"$scratch/tarball-build.log" 2>&1 \
  || { tail -n 60 "$scratch/tarball-build.log" >&2; fail "the source tarball does not build"; }
echo "$top builds: $(grep -c 'Linking CXX executable' "$scratch/tarball-build.log") executables"

if [ -f tests/release/test_windows_artifacts.py ]; then
  step "the Windows artifacts"
  SHIFTPAD_DIST=$dist "${pytest[@]}" tests/release/test_windows_artifacts.py
fi

step "release checked"
ls -l "$dist"
