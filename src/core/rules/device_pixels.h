#pragma once

#include "core/form/form_types.h"
#include "core/form/geometry.h"

namespace shiftpad {

// How large the form is drawn. The form's pixels are pixels at 96 dots per inch; a
// desktop that scales draws them larger, in one of two ways, and both count here.
struct FormScale {
  // The toolkit's logical pixels per form pixel, as dots per inch: above 96 when the
  // toolkit leaves the scaling to the program but the fonts are set larger.
  int logical_dpi = 96;
  // The windowing system's device pixels per logical pixel, as dots per inch.
  int device_dpi = 96;
  friend bool operator==(const FormScale&, const FormScale&) = default;
};

// The scale from the toolkit's device-pixel ratio and the primary screen's logical dots
// per inch. The fonts' dots per inch scale the form only while the toolkit scales
// nothing itself; when it does, its logical pixels are already the form's.
FormScale form_scale(double device_pixel_ratio, double screen_logical_dpi);

// A form rectangle (a control's place) in the toolkit's logical pixels.
Rect form_to_logical(Rect form, FormScale scale);

// A form rectangle in device pixels, at the whole scale.
Rect form_to_device(Rect form, FormScale scale);

// The window's outer rectangle in device pixels: the form's outer size at the whole
// scale, centred on the primary screen as measured in device pixels.
Rect device_outer_rect(Size device_screen, Size form_outer_size, FormScale scale);

// Where the window goes in device pixels: centred on the screen's device pixels when the
// form asks for it, since the centred form rectangle, scaled, misses the middle by a
// pixel at many sizes; else the form's stored place and size at the whole scale.
Rect window_device_rect(const WindowForm& form, Size device_screen, FormScale scale);

// The logical rectangle nearest to a device rectangle, each coordinate rounded alone as
// the toolkit rounds the other way.
Rect device_to_logical(Rect device, FormScale scale);

}  // namespace shiftpad
