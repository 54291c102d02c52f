#!/usr/bin/env bash
# The core's folders are layers: each may include only itself and the folders below it,
# and no core file includes a platform or toolkit header. The order is the one
# src/core/CMakeLists.txt builds them in.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=$(sed -n 's/^set(SHIFTPAD_CORE_LAYERS \(.*\))$/\1/p' src/core/CMakeLists.txt)
[ -n "$layers" ] || { echo "no SHIFTPAD_CORE_LAYERS in src/core/CMakeLists.txt" >&2; exit 1; }
failed=0
rank=0
declare -A rank_of
for layer in $layers; do rank_of[$layer]=$rank; rank=$((rank + 1)); done
for dir in src/core/*/; do
  layer=$(basename "$dir")
  [ -n "${rank_of[$layer]+set}" ] || { echo "src/core/$layer is not in the layer list" >&2; failed=1; continue; }
  while IFS=: read -r file included; do
    target=$(printf '%s' "$included" | sed -n 's/.*"core\/\([^/]*\)\/.*/\1/p')
    if [ -z "$target" ]; then
      echo "$file includes $included, which is not a core header" >&2
      failed=1
    elif [ "${rank_of[$target]:-99}" -gt "${rank_of[$layer]}" ]; then
      echo "$file ($layer) includes $included, a layer above it" >&2
      failed=1
    fi
  done < <(grep -Ho '^#include "[^"]*"' "$dir"* | sed 's/#include //')
  # Angle-bracket includes must be the standard library's: no toolkit or system API.
  if grep -Hn '^#include <\(Q\|windows\|xcb\|X11\|sys/\|unistd\)' "$dir"*; then failed=1; fi
done
[ "$failed" -eq 0 ] && echo "core layers: every include points down"
exit "$failed"
