#!/usr/bin/env bash
# Usage: no_aligned_vector_moves.sh OBJDUMP EXECUTABLE
# Fails when a shift kernel of a Windows executable moves a 32- or 64-byte vector to or from
# memory with an aligned move: the stack there is 16-byte aligned only (GCC bug 54412).
set -euo pipefail
"$1" -d --no-show-raw-insn "$2" | awk '
  /^[0-9a-f]+ <.*>:$/ { name = $2; in_kernel = index(name, "shift_kernels") > 0; next }
  in_kernel && /%[yz]mm/ && /\(/ && $2 ~ /^v?mov(dqa(32|64)?|ap[sd])$/ {
    print "aligned vector move in " name ": " $0; bad = 1
  }
  in_kernel && name ~ /shift_avx2/ { avx2 = 1 }
  in_kernel && name ~ /shift_avx512/ { avx512 = 1 }
  END {
    if (!avx2 || !avx512) { print "the AVX2 and AVX-512 kernels are not both in the executable"; exit 1 }
    exit bad
  }'
