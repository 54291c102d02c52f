/*
 * Rescales integer pixel lengths between dots-per-inch values with round-half-away-from-zero, in
 * 64-bit arithmetic. It also maps positions back into form coordinates, rounding down so the hit
 * area matches.
 */
#include "core/rules/dpi_scaling.h"

#include <cstdint>

namespace shiftpad {
namespace {

// C++ division truncates toward zero. A nonzero remainder with differing signs steps the quotient
// down, so -7 / 2 gives -4.
std::int64_t floor_divide(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                : quotient;
}

int scale_down_to_form(int native, int native_length, int form_length) {
  // A non-positive native length leaves the position unscaled rather than dividing by zero.
  if (native_length <= 0) {
    return native;
  }
  // In a 150-wide native box drawn for form width 100, position 149 gives 149 × 100 / 150 = 99.33,
  // floored to 99, still inside.
  return static_cast<int>(floor_divide(std::int64_t{native} * form_length, native_length));
}

}  // namespace

int rescale_pixels(int pixels, int from_dpi, int to_dpi) {
  // A non-positive DPI returns the length unchanged.
  if (from_dpi <= 0 || to_dpi <= 0) {
    return pixels;
  }
  // The product is taken in 64 bits so that large lengths times a DPI do not overflow int.
  const std::int64_t product = std::int64_t{pixels} * to_dpi;
  const std::int64_t half = from_dpi / 2;
  // Adding half the divisor to the magnitude rounds halves away from zero: 5 px from 96 to 144 dpi
  // is 720, and (720 + 48) / 96 = 8 (7.5 rounded up); -5 gives -8.
  const std::int64_t rounded =
      product >= 0 ? (product + half) / from_dpi : -((-product + half) / from_dpi);
  return static_cast<int>(rounded);
}

Size rescale(Size size, int from_dpi, int to_dpi) {
  return {rescale_pixels(size.width, from_dpi, to_dpi),
          rescale_pixels(size.height, from_dpi, to_dpi)};
}

Rect rescale(Rect rect, int from_dpi, int to_dpi) {
  return {{rescale_pixels(rect.origin.x, from_dpi, to_dpi),
           rescale_pixels(rect.origin.y, from_dpi, to_dpi)},
          rescale(rect.size, from_dpi, to_dpi)};
}

Point to_form_position(Point native, Size native_size, Size form_size) {
  return {scale_down_to_form(native.x, native_size.width, form_size.width),
          scale_down_to_form(native.y, native_size.height, form_size.height)};
}

}  // namespace shiftpad
