#!/usr/bin/env bash
# clang-tidy over the project's own sources. Each file is checked with the compile
# commands of the first build folder that compiles it (dev, then release for the
# benchmarks, then fuzz for the fuzz target).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$#" -gt 0 ] || set -- build/dev
list="$(mktemp)"
trap 'rm -f "$list"' EXIT
for f in $(git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp' | grep -v '^src/core/codec/cp936_table'); do
  for build in "$@"; do
    if grep -q "\"file\": \".*/$f\"" "$build/compile_commands.json"; then
      echo "$build $f" >>"$list"
      break
    fi
  done
done
# A MinGW build's files are read as clang sees that target, with GCC's C++ headers for it.
mingw_arguments() {
  local compiler
  compiler="$(grep -m1 -o '"command": "[^ ]*' "$1/compile_commands.json" | sed 's/.*"//')"
  case "$compiler" in
    *mingw32*)
      local headers
      headers="$("$compiler" -print-file-name=include)/c++"
      printf -- '--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-isystem%s --extra-arg=-isystem%s/x86_64-w64-mingw32 --extra-arg=-isystem%s/backward' \
        "$headers" "$headers" "$headers" ;;
  esac
}
export -f mingw_arguments
# clang-tidy counts the warnings it suppressed in system headers on stderr; keep only findings.
xargs -P "${JOBS:-2}" -L 1 bash -c 'clang-tidy -p "$0" $(mingw_arguments "$0") --quiet "$1"' <"$list" 2>&1 \
  | { grep -v 'warnings generated\.$' || true; }
