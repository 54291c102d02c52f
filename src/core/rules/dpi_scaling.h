#pragma once

#include "core/form/geometry.h"

namespace shiftpad {

// The form's places and sizes are pixels at 96 dots per inch, the system's 100 %.
inline constexpr int kFormDpi = 96;

// A length of `pixels` at `from_dpi` measured at `to_dpi`, rounded to the nearest pixel
// with halves away from zero, as the system's own scaling rounds.
int rescale_pixels(int pixels, int from_dpi, int to_dpi);
Size rescale(Size size, int from_dpi, int to_dpi);
Rect rescale(Rect rect, int from_dpi, int to_dpi);

// The position in a box of `form_size` that corresponds to `native`, a position in the
// same box drawn `native_size` large. It rounds down, so a position lies inside the form's
// box exactly when it lies inside the native one, whatever rounding made `native_size`.
Point to_form_position(Point native, Size native_size, Size form_size);

}  // namespace shiftpad
