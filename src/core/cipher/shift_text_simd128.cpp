// The 16-byte kernel for WebAssembly. SIMD128 is in every current engine (Safari since
// 16.4), and wasm has no run-time feature check, so the web build is compiled with it
// throughout, as x86-64 is with SSE2.
#include "core/cipher/shift_kernels.h"

#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

namespace shiftpad::shift_kernels {

std::size_t shift_simd128(const char* in, std::size_t length, std::uint32_t first_position,
                          std::uint32_t sign, char* out) {
  constexpr std::size_t lanes = 16;
  const v128_t zero = wasm_i8x16_splat(0);
  const v128_t lane_index = wasm_i8x16_const(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const auto first_shift =
      static_cast<std::int8_t>(static_cast<std::uint8_t>(sign * first_position));
  const auto step_shift = static_cast<std::int8_t>(static_cast<std::uint8_t>(sign * lanes));
  // Each lane's shift, sign x position mod 256, advanced by sign x 16 per block.
  v128_t shift = wasm_i8x16_add(wasm_i8x16_splat(first_shift),
                                sign == 1 ? lane_index : wasm_i8x16_sub(zero, lane_index));
  const v128_t step = wasm_i8x16_splat(step_shift);

  std::size_t done = 0;
  std::size_t kept = 0;
  for (; done + lanes <= length; done += lanes) {
    const v128_t shifted = wasm_i8x16_add(wasm_v128_load(in + done), shift);
    shift = wasm_i8x16_add(shift, step);
    if (!wasm_v128_any_true(wasm_i8x16_eq(shifted, zero))) {
      // kept <= done, so the 16 bytes fit in the room left for the input's bytes.
      wasm_v128_store(out + kept, shifted);
      kept += lanes;
    } else {
      const auto position = first_position + static_cast<std::uint32_t>(done);
      kept += shift_scalar(in + done, lanes, position, sign, out + kept);
    }
  }
  const auto position = first_position + static_cast<std::uint32_t>(done);
  return kept + shift_scalar(in + done, length - done, position, sign, out + kept);
}

}  // namespace shiftpad::shift_kernels

#endif
