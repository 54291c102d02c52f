#!/usr/bin/env bash
# clang-tidy over the project's own sources. Each file is checked with the compile
# commands of the first build folder that compiles it (dev, then release for the
# benchmarks, then fuzz for the fuzz target, then the Windows and the web builds for their
# layers).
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

compiler_of() { grep -m1 -o '"command": "[^ ]*' "$1/compile_commands.json" | sed 's/.*"//'; }

# The wasm32 build's libc++ is version 19's, which only clang-tidy 19 reads. It applies
# the checks that the default clang-tidy knows, no more, and judges only the headers
# beside the file: the shared ones are judged in the builds that compile them first.
enabled_checks() { "$1" --list-checks | sed -n 's/^ \+//p' | sort; }
NEWER_TIDY_ONLY_CHECKS=""
for build in "$@"; do
  if [[ "$(compiler_of "$build")" == *clang*-19* ]]; then
    NEWER_TIDY_ONLY_CHECKS="$(comm -13 <(enabled_checks clang-tidy) <(enabled_checks clang-tidy-19) |
      sed 's/^/-/' | paste -sd,)"
    break
  fi
done
export NEWER_TIDY_ONLY_CHECKS

# How one file is checked: the clang-tidy and the arguments its build's target needs.
tidy_one() {
  local build="$1" file="$2" compiler
  compiler="$(compiler_of "$build")"
  case "$compiler" in
    *mingw32*)
      # A MinGW build's files are read as clang sees that target, with GCC's C++ headers.
      local headers
      headers="$("$compiler" -print-file-name=include)/c++"
      clang-tidy -p "$build" --quiet --extra-arg=--target=x86_64-w64-mingw32 \
        --extra-arg=-isystem"$headers" --extra-arg=-isystem"$headers/x86_64-w64-mingw32" \
        --extra-arg=-isystem"$headers/backward" "$file" ;;
    *clang*-19*)
      clang-tidy-19 -p "$build" --quiet --checks="$NEWER_TIDY_ONLY_CHECKS" \
        --header-filter="$(pwd)/$(dirname "$file")/" "$file" ;;
    *)
      clang-tidy -p "$build" --quiet "$file" ;;
  esac
}
export -f compiler_of tidy_one
# clang-tidy counts the warnings it suppressed in system headers on stderr; keep only findings.
xargs -P "${JOBS:-2}" -L 1 bash -c 'tidy_one "$0" "$1"' <"$list" 2>&1 \
  | { grep -v 'warnings generated\.$' || true; }
